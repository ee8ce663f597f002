/*
 * Checks when an animator calls the operations registered for its clips' events: in frame order,
 * once per pass, whatever the step length. The fixture loads the cat set and registers recorders
 * that append each event's name to a shared list, which the tests compare or count. Time moves
 * either through the driver, which runs whole scene frames, or through Advance, which steps the
 * animator alone by a chosen number of seconds. Later tests cover operations that are owned,
 * throw, register others, change the state or deactivate their object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimatorTestKit.h"
#include "platform/log/Log.h"

namespace platform::test {
namespace {

// Stands for a game component that receives animation events.
class Receiver : public Component {};

// The recorders are registered by event name, not by clip, so they keep working in tests that swap
// in another animation set. They also come before anything a test registers itself.
class AnimationEventTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        animator.SetAnimationSet(Load(kCatSet));
        for (const char* name : {"Left", "Right", "AnimationEnded"}) {
            animator.RegisterAnimationEvent(name, [this, name] { calls.push_back(name); });
        }
    }
    // Names called, counted.
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    std::vector<std::string> calls;
};

TEST_F(AnimationEventTest, EventsFireInFrameOrderOncePerPass) {
    animator.SetInteger("state", 1);
    driver.RunFrame();  // into the run: its first frame shows
    ASSERT_TRUE(animator.IsInState("catRun"));
    // One driver frame moves a 10 fps clip on by one frame, so eight frames are two passes of the
    // four-frame run.
    driver.RunFrames(8);  // two passes
    EXPECT_EQ(calls, (std::vector<std::string>{"Left", "Right", "Left", "Right"}));
}

TEST_F(AnimationEventTest, LongFramesSkippingTheEventFrameStillFireEachPassOnce) {
    // catRun: 4 frames at 10 fps, events at frames 1 and 3; two seconds make five passes
    // whatever the step, even steps longer than a whole pass.
    for (const float step : {0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 1.0f}) {
        // Two seconds at 10 fps are 20 frames, or five passes of four. A step of 1.0 covers 10
        // frames, two and a half passes, so a single Advance has to fire the same event several
        // times.
        SCOPED_TRACE(::testing::Message() << "step " << step);
        calls.clear();
        animator.SetInteger("state", 1);
        animator.Play("catRun");
        // Adding 0.5 before the cast rounds to nearest, so a quotient just below a whole number
        // does not lose a step; 2.0 / 0.05 gives 40.
        const int steps = static_cast<int>(2.0f / step + 0.5f);
        for (int i = 0; i < steps; ++i)
            animator.Advance(step);
        EXPECT_EQ(Count("Left"), 5);
        EXPECT_EQ(Count("Right"), 5);
    }
}

TEST_F(AnimationEventTest, AOneShotFiresItsEndEventOnceAsItFinishes) {
    animator.SetInteger("state", 2);
    driver.RunFrame();
    ASSERT_TRUE(animator.IsInState("catHit"));
    // The hit clip lasts three frames and its end event sits at the end of the last one, so two
    // frames are still too few.
    driver.RunFrames(2);
    EXPECT_EQ(Count("AnimationEnded"), 0);
    driver.RunFrame();
    EXPECT_EQ(Count("AnimationEnded"), 1);
    driver.RunFrames(5);
    EXPECT_EQ(Count("AnimationEnded"), 1) << "a one-shot has one pass";

    // With the exit condition met, the end event fires in the step that leaves the state.
    animator.Play("catHit");
    animator.SetInteger("state", 0);
    // 0.3 seconds is the whole clip at 10 fps, so this one step reaches both the end event and the
    // way out to idle. The count goes from 1 to 2, which shows the event is not lost to the
    // transition.
    animator.Advance(0.3f);
    EXPECT_EQ(Count("AnimationEnded"), 2);
    EXPECT_TRUE(animator.IsInState("catIdle"));
}

TEST_F(AnimationEventTest, FrameZeroEventsFireOnEntryAndOnEveryLoop) {
    animator.SetAnimationSet(Load(R"({
      "clips": [{"name": "blink", "fps": 10, "frames": ["a", "b"],
                 "events": [{"frame": 0, "function": "Left"}]}],
      "states": [{"name": "blink"}]
    })"));
    EXPECT_EQ(Count("Left"), 0) << "fires when time first moves, not on entry itself";
    driver.RunFrame();
    EXPECT_EQ(Count("Left"), 1);
    driver.RunFrames(4);  // positions 2 and 4 start new passes
    EXPECT_EQ(Count("Left"), 3);
    Time::SetTimeScale(0.0f);
    animator.Play("blink");
    driver.RunFrames(3);
    EXPECT_EQ(Count("Left"), 3) << "nothing fires while time stands still";
}

TEST_F(AnimationEventTest, AHugeStepFiresAtMostTheLastFewPasses) {
    animator.SetAnimationSet(Load(R"({
      "clips": [{"name": "tick", "fps": 100, "frames": ["t"],
                 "events": [{"frame": 0, "function": "Left"}]}],
      "states": [{"name": "tick"}]
    })"));
    // 5 seconds at 100 fps are 500 frames, and the clip has only one frame, so each frame is a
    // pass. The cap bounds the work after a long stall.
    animator.Advance(5.0f);  // 500 passes
    EXPECT_EQ(Count("Left"), Animator::kMaxPasses);
}

TEST_F(AnimationEventTest, EventsNothingReceivesAreReportedOncePerName) {
    animator.SetAnimationSet(Load(R"({
      "clips": [{"name": "c", "fps": 10, "frames": ["a", "b"],
                 "events": [{"frame": 1, "function": "PlaySound"}]}],
      "states": [{"name": "c"}]
    })"));
    LogCapture log;
    // The position passes frame 1 of the two-frame clip at 1, 3 and 5, so the event comes up three
    // times but is logged once.
    driver.RunFrames(6);
    EXPECT_EQ(log.CountContaining("Animator on 'cat': nothing receives animation event "
                                  "'PlaySound'"),
              1u);
    EXPECT_EQ(animator.CurrentStateName(), "c") << "not fatal";
}

TEST_F(AnimationEventTest, OperationsOfDestroyedOwnersAreSkippedDisabledOnesStillCalled) {
    GameObject& child = scene.CreateObject("effect", &cat);
    auto& gone = child.AddComponent<Receiver>();
    auto& resting = cat.AddComponent<Receiver>();
    int goneCalls = 0, restingCalls = 0;
    // The last argument names the component that owns the operation; it decides whether the
    // operation is still called and lets UnregisterAnimationEvents remove it.
    animator.RegisterAnimationEvent(
        "Left", [&] { ++goneCalls; }, &gone);
    animator.RegisterAnimationEvent(
        "Left", [&] { ++restingCalls; }, &resting);
    resting.SetEnabled(false);
    scene.Destroy(child);
    animator.SetInteger("state", 1);
    // The first frame enters the run, the second reaches frame 1 and fires Left, the third moves
    // on to frame 2. By the time Left fires the child is gone, so only the disabled owner's
    // operation is called.
    driver.RunFrames(3);  // the destruction is carried out at the end of the first
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(restingCalls, 1);

    animator.UnregisterAnimationEvents(resting);
    // Positions 3 to 6 cross frame 1 of the next pass once, so the fixture's recorder reaches 2
    // while the unregistered operation stays at 1.
    driver.RunFrames(4);
    EXPECT_EQ(restingCalls, 1);
    EXPECT_EQ(Count("Left"), 2);
}

TEST_F(AnimationEventTest, ReceiversGetTheEventsArguments) {
    animator.SetAnimationSet(Load(R"({
      "clips": [{"name": "boom", "fps": 10, "frames": ["a", "b"],
                 "events": [{"frame": 1, "function": "PlaySound", "int": 3, "float": 0.5,
                             "string": "bang"}]}],
      "states": [{"name": "boom"}]
    })"));
    std::vector<AnimationEvent> got;
    // Wrapping the lambda in Handler selects the kind of operation that is given the event itself;
    // the other tests use operations without arguments.
    animator.RegisterAnimationEvent(
        "PlaySound",
        AnimationEventRegistry::Handler([&](const AnimationEvent& e) { got.push_back(e); }));
    driver.RunFrame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].function, "PlaySound");
    EXPECT_EQ(got[0].frame, 1);
    EXPECT_EQ(got[0].intParameter, 3);
    EXPECT_EQ(got[0].floatParameter, 0.5f);
    EXPECT_EQ(got[0].stringParameter, "bang");
}

TEST_F(AnimationEventTest, AnOperationThatPlaysAStateEndsTheStep) {
    animator.RegisterAnimationEvent("Left", [this] { animator.Play("catHit"); });
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    // 0.35 seconds is 3.5 frames, enough for Left at 1 and Right at 3. Playing another state from
    // Left drops the remaining time too, so catHit starts at exactly 0 and shows its first sprite.
    animator.Advance(0.35f);  // crosses frames 1 and 3
    EXPECT_EQ(Count("Left"), 1);
    EXPECT_EQ(Count("Right"), 0) << "the rest of the step belonged to the old state";
    EXPECT_TRUE(animator.IsInState("catHit"));
    EXPECT_EQ(animator.StateTime(), 0.0);
    EXPECT_EQ(Shown(), "hit0");
}

TEST_F(AnimationEventTest, APooledEffectMayDeactivateItselfFromItsEndEvent) {
    // EventRedirector's way: the clip's end event gives the effect back to the pool.
    GameObject& effect = scene.CreateObject("hitEffect");
    effect.AddComponent<SpriteRenderer>();
    auto& effectAnimator = effect.AddComponent<Animator>();
    effectAnimator.SetAnimationSet(Load(kCatSet));
    effectAnimator.RegisterAnimationEvent("AnimationEnded", [&] { effect.SetActive(false); });
    effectAnimator.SetInteger("state", 2);
    driver.RunFrame();
    ASSERT_TRUE(effectAnimator.IsInState("catHit"));
    effectAnimator.SetInteger("state", 0);  // the way out opens at the end of the clip
    // These three frames reach the end of the clip, where both the end event and the exit to idle
    // are due. Deactivating from the event wins, so the state does not change.
    driver.RunFrames(3);
    EXPECT_FALSE(effect.ActiveInHierarchy());
    EXPECT_TRUE(effectAnimator.IsInState("catHit")) << "the step ended with the event";

    effect.SetActive(true);
    effectAnimator.Play("catHit");
    driver.RunFrames(3);
    EXPECT_FALSE(effect.ActiveInHierarchy()) << "reused, it ends the same way";
}

TEST_F(AnimationEventTest, OperationsAddedOrThrowingDuringAnEventDoNotDisturbIt) {
    LogCapture log;
    int late = 0;
    animator.RegisterAnimationEvent("Left", [this, &late] {
        animator.RegisterAnimationEvent("Left", [&late] { ++late; });
        throw std::runtime_error("boom");
    });
    animator.SetInteger("state", 1);
    // Entering the run takes one frame and reaching Left the next. The throw is caught and logged,
    // so it never reaches the driver.
    driver.RunFrames(2);
    EXPECT_EQ(Count("Left"), 1) << "the operation registered earlier still ran";
    EXPECT_EQ(late, 0) << "not part of the event in progress";
    EXPECT_TRUE(log.Contains("animation event 'Left' threw: boom"));
    // Left comes round once more, at position 5. The operation added last time now runs, while the
    // one added during this event waits in turn, so late is 1 and not 2.
    driver.RunFrames(4);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace platform::test
