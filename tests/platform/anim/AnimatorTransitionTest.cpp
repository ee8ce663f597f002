/*
 * Checks when an Animator changes state: condition modes, triggers, any-state priority, exit times
 * and the order of work within a step. A step first adds the elapsed time, then takes at most one
 * transition, and the state it enters starts at time zero. Small sets built in code isolate a
 * single rule and are mostly stepped with Advance, while tests that depend on frame phases or time
 * scale use kCatSet and the driver.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnimatorTestKit.h"
#include "platform/log/Log.h"

namespace platform::test {
namespace {

// A two-state set "a" -> "b" over one condition on parameter "p" of the given type.
std::shared_ptr<const AnimationSet> TwoStates(AnimatorParameterType type,
                                              std::vector<AnimatorCondition> conditions,
                                              std::optional<float> exitTime = std::nullopt) {
    // The definition names no default state; the tests rely on "a", the first one, being entered.
    AnimationSetDefinition def;
    // Both parameters start at 0, so a test has to set whatever should make a condition hold.
    // "flag" is there for tests that need a second condition.
    def.parameters = {{"p", type, 0}, {"flag", AnimatorParameterType::Bool, 0}};
    // The sprites are null because these tests look at state names only. The number of entries
    // still sets the clip length: two at 10 fps make "a" last 0.2 s.
    def.clips = {{"a", {nullptr, nullptr}, 10.0f, true, {}}, {"b", {nullptr}, 10.0f, true, {}}};
    def.states = {{"a", "a", 1.0f}, {"b", "b", 1.0f}};
    def.transitions = {{"a", "b", std::move(conditions), exitTime, false}};
    // Create reports problems through this object, so a badly built definition fails here and not
    // later as a puzzling state name.
    JsonReadResult errors;
    auto set = AnimationSet::Create(std::move(def), errors);
    EXPECT_TRUE(errors.Ok()) << errors.Summary();
    return set;
}

TEST_F(AnimatorTest, EachConditionModeDecidesTheTransition) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    struct Case {
        T type;
        M mode;
        int threshold;
        int value;  // bools and triggers: 0 / 1
        bool taken;
    };
    // Greater and Less are also tried with the value equal to the threshold, where both must fail.
    // The -5 row checks that values below zero compare as signed numbers.
    const Case cases[] = {
        {T::Int, M::Equals, 2, 2, true},       {T::Int, M::Equals, 2, 1, false},
        {T::Int, M::NotEquals, 0, 1, true},    {T::Int, M::NotEquals, 0, 0, false},
        {T::Int, M::Greater, 1, 2, true},      {T::Int, M::Greater, 1, 1, false},
        {T::Int, M::Less, 1, 0, true},         {T::Int, M::Less, 1, 1, false},
        {T::Int, M::Less, 0, -5, true},        {T::Bool, M::True, 0, 1, true},
        {T::Bool, M::True, 0, 0, false},       {T::Bool, M::False, 0, 0, true},
        {T::Bool, M::False, 0, 1, false},      {T::Trigger, M::Trigger, 0, 1, true},
        {T::Trigger, M::Trigger, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " threshold "
                                          << c.threshold << " value " << c.value);
        // A new set for each row puts the animator back in "a" with "p" at 0, so no row inherits
        // the state or the trigger of the one before.
        animator.SetAnimationSet(TwoStates(c.type, {{"p", c.mode, c.threshold}}));
        // The setter has to fit the declared type, since a mistyped write is ignored. A trigger
        // row with value 0 sets nothing, which is its unset case.
        if (c.type == T::Int)
            animator.SetInteger("p", c.value);
        else if (c.type == T::Bool)
            animator.SetBool("p", c.value != 0);
        else if (c.value != 0)
            animator.SetTrigger("p");
        animator.Advance(0.1f);
        EXPECT_EQ(animator.CurrentStateName(), c.taken ? "b" : "a");
    }
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndOnlyTheTakenTransitionConsumesItsTrigger) {
    animator.SetAnimationSet(TwoStates(
        AnimatorParameterType::Trigger,
        {{"p", AnimatorConditionMode::Trigger, 0}, {"flag", AnimatorConditionMode::True, 0}}));
    animator.SetTrigger("p");
    // Two steps show that the trigger survives repeated evaluation, not just the first failed
    // attempt.
    animator.Advance(0.1f);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "a") << "the bool condition still fails";
    EXPECT_TRUE(animator.GetBool("p")) << "a trigger no transition took stays set";

    animator.SetBool("flag", true);
    // Now both conditions hold, and the trigger set three steps earlier is still there to be used.
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "b");
    EXPECT_FALSE(animator.GetBool("p")) << "consumed by the transition";
    EXPECT_TRUE(animator.GetBool("flag")) << "bools are not consumed";
}

TEST_F(AnimatorTest, ATriggerSetWhereNothingUsesItWaitsForAStateThatDoes) {
    animator.SetAnimationSet(
        TwoStates(AnimatorParameterType::Trigger, {{"p", AnimatorConditionMode::Trigger, 0}}));
    animator.Play("b");  // "b" has no transition on "p"
    animator.SetTrigger("p");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetBool("p"));
    // Play changes the state but leaves parameters alone, so the trigger set while in "b" is still
    // pending when "a" is entered.
    animator.Play("a");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "b") << "taken as soon as a state can use it";
    EXPECT_FALSE(animator.GetBool("p"));

    animator.Play("a");
    animator.SetTrigger("p");
    // Without the reset, the next step would move to "b" as it did above.
    animator.ResetTrigger("p");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "a") << "a reset trigger is withdrawn";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.SetInteger("state", 1);
    driver.RunFrame();
    ASSERT_EQ(animator.CurrentStateName(), "catRun");

    // "catRun -> catIdle" (state 0) and any-state "boom" both hold: the any-state one wins.
    animator.SetInteger("state", 0);
    // The trigger is consumed when "boom" is entered, so it cannot pull the animator back there on
    // later frames.
    animator.SetTrigger("boom");
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "boom");

    // "boom" is only 0.1 s into its 0.2 s clip on the next frame, so its exit to "empty" is not
    // due and the any-state transition to catHit is the one taken.
    animator.SetInteger("state", 2);
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "catHit");
    // The condition state == 2 stays true on both frames. Were the transition taken again, the
    // time would fall back to 0 instead of reaching 0.2.
    driver.RunFrames(2);
    EXPECT_EQ(animator.CurrentStateName(), "catHit");
    EXPECT_NEAR(animator.StateTime(), 0.2, 1e-6) << "state == 2 holds every step, no restart";
    EXPECT_EQ(Shown(), "hit2");
}

TEST_F(AnimatorTest, AnAnyStateTransitionAllowedToItselfRestartsItsTarget) {
    AnimationSetDefinition def;
    def.parameters = {{"go", AnimatorParameterType::Trigger, 0}};
    def.clips = {{"spin", {nullptr, nullptr, nullptr}, 10.0f, true, {}}};
    def.states = {{"spin", "spin", 1.0f}};
    // The last field lets the transition fire while its target is already the current state;
    // kCatSet leaves it out, and its catHit is not restarted.
    def.transitions = {{"*", "spin", {{"go", AnimatorConditionMode::Trigger, 0}}, {}, true}};
    JsonReadResult errors;
    animator.SetAnimationSet(AnimationSet::Create(std::move(def), errors));
    // Two steps bring the state time to 0.2, so the zero below can only come from a restart. It is
    // exactly zero because the restarting step's own 0.1 s is not carried over.
    animator.Advance(0.1f);
    animator.Advance(0.1f);
    animator.SetTrigger("go");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.StateTime(), 0.0) << "restarted by the transition";
    EXPECT_FALSE(animator.GetBool("go"));
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilTheClipHasPlayedThatFar) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.Play("catHit");
    animator.SetInteger("state", 0);  // the condition already holds; the exit time does not
    // 0.2 s of a 0.3 s clip is about 0.67 of a pass, short of the exit time of 1.0.
    driver.RunFrames(2);
    EXPECT_EQ(animator.CurrentStateName(), "catHit");
    driver.RunFrame();  // 3 frames at 10 fps: one whole pass
    EXPECT_EQ(animator.CurrentStateName(), "catIdle");
    EXPECT_EQ(Shown(), "idle0") << "the target starts at its first frame";

    animator.Play("boom");  // exit time only, no condition
    // Half of the 0.2 s clip has played after this frame; the next one completes it and the exit
    // is taken without any condition.
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "boom");
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "empty");
}

TEST_F(AnimatorTest, OneTransitionPerStep) {
    AnimationSetDefinition def;
    // The default of 1 makes both transitions hold from the start. If a step could chain them, the
    // first Advance would already end in "c".
    def.parameters = {{"on", AnimatorParameterType::Bool, 1}};
    def.clips = {{"x", {nullptr}, 10.0f, true, {}}};
    def.states = {{"a", "x", 1.0f}, {"b", "x", 1.0f}, {"c", "x", 1.0f}};
    const AnimatorCondition on{"on", AnimatorConditionMode::True, 0};
    def.transitions = {{"a", "b", {on}, {}, false}, {"b", "c", {on}, {}, false}};
    JsonReadResult errors;
    animator.SetAnimationSet(AnimationSet::Create(std::move(def), errors));
    EXPECT_EQ(animator.CurrentStateName(), "a");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "b");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "c");
}

// Sets "state" from its OnUpdate, the way the cat's controller does.
class StateWriter : public Component {
public:
    // Called on every update with the Animator of the same object; while it is empty, the
    // component does nothing.
    std::function<void(Animator&)> onUpdate;

protected:
    // The Animator is dereferenced unchecked, so a writer with a callback must sit on an object
    // that has one.
    void OnUpdate() override {
        if (onUpdate)
            onUpdate(*gameObject().GetComponent<Animator>());
    }
};

TEST_F(AnimatorTest, ParametersSetDuringTheUpdatePhaseTakeEffectInTheSameFrame) {
    // The writer is enabled after the animator and updates after it; the animator steps in
    // the late phase, so the write still counts in this frame.
    auto& writer = cat.AddComponent<StateWriter>();
    animator.SetAnimationSet(Load(kCatSet));
    writer.onUpdate = [](Animator& a) { a.SetInteger("state", 1); };
    // A single frame is the point of the test: a write that counted one frame late would leave the
    // cat in catIdle.
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "catRun");
}

TEST_F(AnimatorTest, FrozenTimeStillChangesStateButWaitsOutExitTimes) {
    animator.SetAnimationSet(Load(kCatSet));
    animator.Play("catHit");
    Time::SetTimeScale(0.0f);
    // "state" is 0 by default, so the condition for leaving catHit holds throughout and only the
    // exit time keeps it there.
    driver.RunFrames(5);
    EXPECT_EQ(animator.CurrentStateName(), "catHit") << "no time passes toward the exit time";
    EXPECT_EQ(Shown(), "hit0");

    // This transition has no exit time, so a step of zero length is enough to take it.
    animator.SetTrigger("boom");
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "boom") << "a frozen cat still changes its pose";
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
    animator.SetAnimationSet(Load(kCatSet));
    LogCapture log;
    // Repeating the same bad calls shows that each problem is logged once, not once per call.
    for (int i = 0; i < 3; ++i) {
        animator.SetInteger("sate", 1);
        animator.SetBool("state", true);
        animator.SetTrigger("Alert");
    }
    EXPECT_EQ(log.CountContaining("no parameter 'sate'"), 1u);
    EXPECT_EQ(log.CountContaining("parameter 'state' is an int, not a bool"), 1u);
    EXPECT_EQ(log.CountContaining("parameter 'Alert' is a bool, not a trigger"), 1u);
    // The rejected writes stored nothing. Had true been kept as 1 in "state", the next frame would
    // have moved to catRun.
    EXPECT_EQ(animator.GetInteger("state"), 0);
    EXPECT_FALSE(animator.GetBool("Alert"));
    driver.RunFrame();
    EXPECT_EQ(animator.CurrentStateName(), "catIdle");
}

TEST_F(AnimatorTest, AnAnimatorWithoutASetDoesNothing) {
    LogCapture log;
    EXPECT_EQ(animator.CurrentStateName(), "");
    // The current name is empty without a set, yet asking for an empty name must not count as a
    // match.
    EXPECT_FALSE(animator.IsInState(""));
    EXPECT_FALSE(animator.Play("catRun"));
    // Setting a parameter without a set is harmless: it logs the missing set, and the frames that
    // follow leave the renderer empty.
    animator.SetInteger("state", 1);
    driver.RunFrames(2);
    EXPECT_EQ(renderer.GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("no state 'catRun' to play"));
    EXPECT_TRUE(log.Contains("no animation set"));
}

}  // namespace
}  // namespace platform::test
