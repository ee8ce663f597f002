/*
 * Drives an Animator through the kit's fixed 0.1 s frames and checks playback by the name of the
 * sprite that ends up on a renderer. The tests cover looping and held clips, restarts, stopping,
 * override sets, time scale, speed and an explicit target. Most of them set the "state" parameter
 * before calling Play, because transitions are still evaluated on later frames and would otherwise
 * leave the state under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "AnimatorTestKit.h"
#include "platform/log/Log.h"

namespace platform::test {
namespace {

// Overrides for kCatSet. "catRun" gives neither rate nor events, so the base clip's 10 fps and
// footsteps stay in force, while "catIdle" brings its own 5 fps. "notInTheSet" matches no clip in
// kCatSet, and LoadOverrides still expects a load without errors.
constexpr std::string_view kGinger = R"({
  "name": "ginger",
  "clips": [
    {"name": "catRun", "frames": ["ginger0", "ginger1", "ginger2", "ginger3"]},
    {"name": "catIdle", "frames": ["gIdle0", "gIdle1", "gIdle2"], "fps": 5, "events": []},
    {"name": "notInTheSet", "frames": ["x"]}
  ]
})";

TEST_F(AnimatorTest, LoopingClipsWrapAndOneShotsHoldTheirLastFrame) {
    animator.SetAnimationSet(Load(kCatSet));
    EXPECT_EQ(Shown(), "idle0") << "the default state shows at once";
    // With "state" left at 0, the catRun to catIdle transition would end the run on the first
    // frame.
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    EXPECT_EQ(Shown(), "run0");
    // At 10 fps each driver frame moves one clip frame, so the sixth shows index 6 mod 4 = 2.
    EXPECT_EQ(Film(6), (std::vector<std::string>{"run1", "run2", "run3", "run0", "run1", "run2"}));
    // Normalized time counts whole passes too: 0.6 s over a 0.4 s clip is 1.5.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-5f);

    animator.SetInteger("state", 2);  // nothing leads out of the hit state then
    animator.Play("catHit");
    EXPECT_EQ(Film(5), (std::vector<std::string>{"hit1", "hit2", "hit2", "hit2", "hit2"}));
    EXPECT_NEAR(animator.NormalizedTime(), 5.0f / 3.0f, 1e-5f) << "keeps counting past the end";
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndRestartsTheCurrentOne) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    driver.RunFrames(2);
    EXPECT_TRUE(animator.IsInState("catRun"));
    EXPECT_FALSE(animator.IsInState("catIdle"));

    // Playing the state that is already current is not ignored: its time goes back to zero and the
    // first frame shows without a driver frame.
    EXPECT_TRUE(animator.Play("catRun"));
    EXPECT_EQ(animator.StateTime(), 0.0);
    EXPECT_EQ(Shown(), "run0");

    EXPECT_TRUE(animator.Play("catRun", 0.5f));
    EXPECT_EQ(Shown(), "run2") << "half of four frames";

    LogCapture log;
    // An unknown state is reported by the return value and the log, and the current state and its
    // frame stay as they were.
    EXPECT_FALSE(animator.Play("catJump"));
    EXPECT_TRUE(log.Contains("Animator on 'cat': no state 'catJump' to play"));
    EXPECT_EQ(animator.CurrentStateName(), "catRun");
    EXPECT_EQ(Shown(), "run2");
}

TEST_F(AnimatorTest, AStateWithoutAClipLeavesTheSpriteAlone) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    driver.RunFrame();
    animator.Play("empty");
    // No clip means no length to divide by, so normalized time is plain seconds here: 3 frames of
    // 0.1 s give 0.3.
    driver.RunFrames(3);
    EXPECT_EQ(Shown(), "run1");
    EXPECT_NEAR(animator.NormalizedTime(), 0.3f, 1e-5f) << "counts seconds";
}

TEST_F(AnimatorTest, StoppedPlaybackHoldsEverythingUntilTheNextPlay) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    driver.RunFrame();
    animator.StopPlayback();
    renderer.SetSprite(nullptr);  // what a pickup does once its "consumed" clip is over
    // This would satisfy catRun to catIdle, so staying in catRun shows that a stopped animator
    // evaluates no transitions. The null sprite likewise shows that it writes no frames.
    animator.SetInteger("state", 0);
    driver.RunFrames(3);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(renderer.GetSprite(), nullptr);
    EXPECT_EQ(animator.CurrentStateName(), "catRun") << "no transition while stopped";
    EXPECT_NEAR(animator.StateTime(), 0.1, 1e-6);

    animator.Play("catHit");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(Shown(), "hit0");
}

TEST_F(AnimatorTest, AnOverrideSetSwapsClipsAndKeepsStateAndTime) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetInteger("state", 1);
    animator.Play("catRun");
    driver.RunFrames(2);
    // Compared exactly below, because swapping the clips must not touch the clock. At 0.2 s and 10
    // fps the frame index is 2 in either set.
    const double time = animator.StateTime();

    animator.SetOverrideSet(LoadOverrides(kGinger));
    EXPECT_EQ(animator.CurrentStateName(), "catRun");
    EXPECT_EQ(animator.StateTime(), time);
    EXPECT_EQ(Shown(), "ginger2") << "the new frames show at once, at the same time";
    driver.RunFrame();
    EXPECT_EQ(Shown(), "ginger3");
    EXPECT_EQ(animator.CurrentClip()->events.size(), 2u) << "the run's footsteps are kept";

    animator.SetInteger("state", 0);
    animator.Play("catIdle");  // replaced with its own frame rate: 5 fps, 3 frames
    // 0.2 s at 5 fps is index 1; at the base clip's 10 fps it would have wrapped to index 0.
    driver.RunFrames(2);
    EXPECT_EQ(Shown(), "gIdle1");

    animator.Play("catHit");  // not replaced
    EXPECT_EQ(Shown(), "hit0");

    animator.SetInteger("state", 1);
    animator.Play("catRun");
    driver.RunFrame();
    // Removing the overrides also takes effect at once: 0.1 s into the run is index 1 of the base
    // frames.
    animator.SetOverrideSet(nullptr);
    EXPECT_EQ(Shown(), "run1");
}

TEST_F(AnimatorTest, ANewSetStartsOverButKeepsTheOverrideSet) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetOverrideSet(LoadOverrides(kGinger));
    animator.SetInteger("state", 1);
    driver.RunFrames(3);
    animator.StopPlayback();

    // Assigning a set resumes stopped playback, enters the default state and puts parameters back
    // to their defaults. Only the override set survives, hence the ginger idle frame.
    animator.SetAnimationSet(Load(kCatSet));
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentStateName(), "catIdle");
    EXPECT_EQ(animator.GetInteger("state"), 0);
    EXPECT_EQ(Shown(), "gIdle0");

    animator.SetAnimationSet(nullptr);
    EXPECT_EQ(animator.CurrentStateName(), "");
    driver.RunFrame();
    EXPECT_EQ(Shown(), "gIdle0") << "nothing drives the renderer any more";
}

TEST_F(AnimatorTest, FrozenTimeHoldsScaledAnimatorsAndUnscaledOnesRun) {
    GameObject& button = scene.CreateObject("button");
    auto& buttonRenderer = button.AddComponent<SpriteRenderer>();
    auto& buttonAnimator = button.AddComponent<Animator>();
    buttonAnimator.SetUpdateMode(TimeMode::Unscaled);
    // Both animators share one set, yet each has its own parameters and clock, so every setting
    // below is made twice.
    const auto set = Load(kCatSet);
    animator.SetAnimationSet(set);
    buttonAnimator.SetAnimationSet(set);
    animator.SetInteger("state", 1);
    buttonAnimator.SetInteger("state", 1);
    animator.Play("catRun");
    buttonAnimator.Play("catRun");

    Time::SetTimeScale(0.0f);
    // The scaled animator receives zero time, while the unscaled one gains 0.3 s and reaches index
    // 3.
    driver.RunFrames(3);
    EXPECT_EQ(Shown(), "run0");
    EXPECT_EQ(animator.StateTime(), 0.0);
    EXPECT_EQ(buttonRenderer.GetSprite()->name, "run3");

    Time::SetTimeScale(2.0f);
    // Scaled time moves 0.2 s to index 2. The unscaled clock reaches 0.4 s, a full pass, and wraps
    // to index 0.
    driver.RunFrame();
    EXPECT_EQ(Shown(), "run2") << "scaled time runs twice as fast";
    EXPECT_EQ(buttonRenderer.GetSprite()->name, "run0");
}

TEST_F(AnimatorTest, SpeedsMultiplyAndADisabledAnimatorPausesWhereItIs) {
    animator.SetAnimationSet(Load(R"({
      "clips": [{"name": "walk", "fps": 10, "frames": ["w0", "w1", "w2", "w3", "w4", "w5"]}],
      "states": [{"name": "fast", "clip": "walk", "speed": 2}]
    })"));
    // The set names no default state, and its single state is the one that plays. State speed 2 at
    // 10 fps covers two clip frames in 0.1 s.
    driver.RunFrame();
    EXPECT_EQ(Shown(), "w2");
    // The animator's speed multiplies the state's: 0.5 * 2 = 1, so two driver frames add two clip
    // frames, from w2 to w4.
    animator.SetSpeed(0.5f);
    driver.RunFrames(2);
    EXPECT_EQ(Shown(), "w4");

    animator.SetEnabled(false);
    driver.RunFrames(3);
    EXPECT_EQ(Shown(), "w4");
    animator.SetEnabled(true);
    driver.RunFrame();
    EXPECT_EQ(Shown(), "w5") << "goes on from where it stopped";
}

TEST_F(AnimatorTest, FramesGoToAnExplicitTargetInstead) {
    GameObject& head = scene.CreateObject("head", &cat);
    auto& headRenderer = head.AddComponent<SpriteRenderer>();
    animator.SetAnimationSet(Load(kCatSet));
    // The new target gets the current frame immediately, before any driver frame runs.
    animator.SetTarget(&headRenderer);
    EXPECT_EQ(headRenderer.GetSprite()->name, "idle0");
    // The cat's own renderer was the target when the set was assigned, so it is cleared here;
    // staying null after the next frame proves that nothing is written to it.
    renderer.SetSprite(nullptr);
    driver.RunFrame();
    EXPECT_EQ(headRenderer.GetSprite()->name, "idle1");
    EXPECT_EQ(renderer.GetSprite(), nullptr);
}

}  // namespace
}  // namespace platform::test
