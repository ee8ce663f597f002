// How tweens move over time: start, delay, time scale, loops, value kinds.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TweenProbe.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

using test::TweenProbe;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each test drives an engine by hand, so it controls exactly how much scaled and real time passes.
// Steps are mostly quarters, which are exact in binary, so accumulated times and linear blends can
// be compared with EXPECT_EQ.
class TweenTiming : public ::testing::Test {
protected:
    // Runs updates of `step` (scaled and real alike) until the probe's tween ends.
    void RunUntilEnded(TweenProbe& probe, float step, int maxUpdates = 100) {
        // The probe must have been passed through Watch, or both counts stay 0 and the loop uses
        // up its limit. The limit turns a tween that never ends into a failed expectation instead
        // of a hang.
        for (int i = 0; i < maxUpdates && probe.completed + probe.stopped == 0; ++i) {
            engine.Update(step, step);
        }
    }

    TweenEngine engine;
    int target = 0;
};

// A one-second tween in quarter steps takes five updates, not four: the first one ignores its
// delta and sets the start value.
TEST_F(TweenTiming, FirstUpdateSetsTheStartValueThenEachUpdateAdvances) {
    TweenProbe probe;
    const TweenId id = probe.Watch(engine.TweenFloat(&target, 2.0f, 4.0f, 1.0f, probe.Setter()));
    EXPECT_TRUE(probe.values.empty());  // nothing before the first update

    RunUntilEnded(probe, 0.25f);
    EXPECT_EQ(probe.values, (std::vector<float>{2.0f, 2.5f, 3.0f, 3.5f, 4.0f}));
    EXPECT_EQ(probe.completed, 1);
    EXPECT_EQ(probe.valuesAtCompletion, probe.values.size());  // completion after the end value
    EXPECT_FALSE(engine.IsActive(id));
    EXPECT_FALSE(engine.IsTweening(&target));
    EXPECT_EQ(engine.ActiveCount(), 0u);

    engine.Update(0.25f, 0.25f);
    EXPECT_EQ(probe.values.size(), 5u);
    EXPECT_EQ(probe.completed, 1);
    EXPECT_EQ(probe.stopped, 0);
}

// Each tween counts its delay on the clock it will run on. The update that completes the delay
// also sets the start value, and movement begins one update later.
TEST_F(TweenTiming, DelayRunsOnTheTweensOwnClock) {
    TweenProbe scaled;
    TweenProbe real;
    engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, scaled.Setter()).SetDelay(0.5f);
    engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, real.Setter()).SetDelay(0.5f).SetRealTime();

    // Time scale 0: only the real-time tween's delay passes.
    engine.Update(0.0f, 0.25f);
    EXPECT_TRUE(real.values.empty());
    engine.Update(0.0f, 0.25f);
    EXPECT_EQ(real.values, std::vector<float>{0.0f});  // delay over: start value
    engine.Update(0.0f, 0.25f);
    EXPECT_EQ(real.values, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_TRUE(scaled.values.empty());

    engine.Update(0.25f, 0.25f);
    // Three updates with a scaled delta of 0 added nothing to this delay, so it now stands at 0.25
    // and needs one more quarter.
    EXPECT_TRUE(scaled.values.empty());
    engine.Update(0.25f, 0.25f);
    EXPECT_EQ(scaled.values, std::vector<float>{0.0f});
}

TEST_F(TweenTiming, TimeScaleZeroSetsTheStartValueOnlyAndRealTimeRuns) {
    TweenProbe scaled;
    TweenProbe real;
    engine.TweenFloat(&target, 3.0f, 5.0f, 1.0f, scaled.Setter());
    real.Watch(engine.TweenFloat(&target, 3.0f, 5.0f, 1.0f, real.Setter()).SetRealTime());

    for (int i = 0; i < 6; ++i)
        engine.Update(0.0f, 0.25f);
    // Without this the loop below would pass on an empty list. How often the frozen tween repeats
    // its start value is left open.
    ASSERT_FALSE(scaled.values.empty());
    for (float v : scaled.values)
        EXPECT_EQ(v, 3.0f);
    // The real-time tween needs five of the six updates, so the last one also shows that nothing
    // is set after the end.
    EXPECT_EQ(real.values, (std::vector<float>{3.0f, 3.5f, 4.0f, 4.5f, 5.0f}));
    EXPECT_EQ(real.completed, 1);
}

// Such a delta counts as zero, so the setter still runs and repeats the current value.
TEST_F(TweenTiming, NegativeAndNaNDeltasDoNotMoveTime) {
    TweenProbe probe;
    engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, probe.Setter());
    engine.Update(0.0f, 0.0f);
    engine.Update(-1.0f, -1.0f);
    engine.Update(kNaN, kNaN);
    // The update that shows NaN was not added: a NaN in the elapsed time would stay there through
    // each later sum, and 0.5 could not be reached.
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(probe.values, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f}));
}

// Negative and NaN durations are treated as zero. Such a tween skips its start value and goes
// straight to 7.
TEST_F(TweenTiming, ZeroDurationSetsTheEndValueAndCompletesOnItsFirstUpdate) {
    struct Case {
        const char* name;
        float duration;
        float delay;
        // With a delay of 0.5 the first quarter is not enough, so one update passes in silence and
        // the next both ends the delay and completes the tween.
        int updatesBeforeStart;
    };
    const Case cases[] = {
        {"zero", 0.0f, 0.0f, 0},
        {"zero after a delay", 0.0f, 0.5f, 1},
        {"negative", -1.0f, 0.0f, 0},
        {"NaN", kNaN, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine local;
        TweenProbe probe;
        // The endless loop is there on purpose: a tween without length must complete anyway, or it
        // would stay in the engine for good.
        probe.Watch(local.TweenFloat(&target, 1.0f, 7.0f, c.duration, probe.Setter())
                        .SetDelay(c.delay)
                        .SetLoop(LoopType::Loop, -1));
        for (int i = 0; i < c.updatesBeforeStart; ++i)
            local.Update(0.25f, 0.25f);
        EXPECT_TRUE(probe.values.empty());
        local.Update(0.25f, 0.25f);
        EXPECT_EQ(probe.values, std::vector<float>{7.0f});
        EXPECT_EQ(probe.completed, 1);
        EXPECT_EQ(local.ActiveCount(), 0u);
    }
}

// Collects the whole run of values for each loop type, so a wrong value at a turning point or a
// repeated one at a cycle boundary would show.
TEST_F(TweenTiming, LoopTypesAndCounts) {
    struct Case {
        const char* name;
        LoopType type;
        int count;
        std::vector<float> values;  // from the start update on, in steps of a quarter
    };
    // At the boundary between two Loop cycles the value is already the next start, 0, so 1 appears
    // just once, at the very end. A ping-pong does show 1 at its turn, and its count is in round
    // trips: two of them take 4 seconds, 16 steps after the start value.
    const std::vector<Case> cases = {
        {"none ignores the count", LoopType::None, 5, {0, .25f, .5f, .75f, 1}},
        {"loop restarts from the start value",
         LoopType::Loop,
         2,
         {0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 1}},
        {"a count of 0 plays once", LoopType::Loop, 0, {0, .25f, .5f, .75f, 1}},
        {"one ping-pong cycle is a round trip",
         LoopType::PingPong,
         1,
         {0, .25f, .5f, .75f, 1, .75f, .5f, .25f, 0}},
        {"two ping-pong cycles",
         LoopType::PingPong,
         2,
         {0, .25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1, .75f, .5f, .25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine local;
        TweenProbe probe;
        probe.Watch(
            local.TweenFloat(&target, 0.0f, 1.0f, 1.0f, probe.Setter()).SetLoop(c.type, c.count));
        // The longest row needs 17 updates. The limit of 40 leaves room and still ends the loop if
        // completion never comes.
        for (int i = 0; i < 40 && probe.completed == 0; ++i)
            local.Update(0.25f, 0.25f);
        EXPECT_EQ(probe.values, c.values);
        EXPECT_EQ(probe.completed, 1);
        EXPECT_EQ(probe.valuesAtCompletion, c.values.size());
    }
}

// The phase is the elapsed time modulo the cycle, which lasts 1 second for the loop and 2 for the
// ping-pong. After 100.25 seconds both are 0.25 into a cycle, so error building up over many
// cycles would show here.
TEST_F(TweenTiming, EndlessLoopsKeepTheirPhaseAndNeverComplete) {
    TweenProbe loop;
    TweenProbe pingPong;
    loop.Watch(
        engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, loop.Setter()).SetLoop(LoopType::Loop, -1));
    pingPong.Watch(engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, pingPong.Setter())
                       .SetLoop(LoopType::PingPong, -7));  // any negative count is endless
    engine.Update(0.0f, 0.0f);
    for (int i = 0; i < 401; ++i)
        engine.Update(0.25f, 0.25f);  // 100.25 s
    EXPECT_EQ(loop.completed, 0);
    EXPECT_EQ(pingPong.completed, 0);
    EXPECT_EQ(loop.Last(), 0.25f);
    EXPECT_EQ(pingPong.Last(), 0.25f);
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(loop.Last(), 0.75f);
    EXPECT_EQ(pingPong.Last(), 0.75f);
    // The total is now 101.25. The loop is 0.25 into its cycle, while the ping-pong is 1.25 into
    // its own and has come back from 1 to 0.75.
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(loop.Last(), 0.25f);
    EXPECT_EQ(pingPong.Last(), 0.75f);  // on the way back now
}

TEST_F(TweenTiming, ALongFrameMaySpanSeveralCycles) {
    TweenProbe probe;
    probe.Watch(
        engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, probe.Setter()).SetLoop(LoopType::Loop, 3));
    engine.Update(0.0f, 0.0f);
    // Two whole cycles and half of the third pass in one update. The skipped cycles must be
    // counted, yet the tween must not complete before 3.0.
    engine.Update(2.5f, 2.5f);
    EXPECT_EQ(probe.Last(), 0.5f);
    EXPECT_EQ(probe.completed, 0);
    engine.Update(0.5f, 0.5f);
    // The run ends exactly on a cycle boundary. As this was the last cycle, the value is the end
    // value and not the start of another.
    EXPECT_EQ(probe.Last(), 1.0f);
    EXPECT_EQ(probe.completed, 1);
}

TEST_F(TweenTiming, EasesShapeTheBlendAndCustomCurvesMayOvershoot) {
    TweenProbe inOut;
    TweenProbe punch;
    engine.TweenFloat(&target, 10.0f, 20.0f, 1.0f, inOut.Setter()).SetEase(Ease::InOut);
    // Out and back: up to 2 at the middle, ending where it started.
    FloatCurve curve;
    // At the middle the curve gives 2, so the blend goes past its end value: 10 + (20 - 10) * 2 =
    // 30.
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({0.5f, 2.0f});
    curve.AddKey({1.0f, 0.0f});
    punch.Watch(engine.TweenFloat(&target, 10.0f, 20.0f, 1.0f, punch.Setter()).SetEase(curve));
    engine.Update(0.0f, 0.0f);
    engine.Update(0.25f, 0.25f);
    // InOut gives 4 * 0.25^3 = 0.0625 at a quarter, so the value is 10 + 10 * 0.0625 = 10.625.
    EXPECT_NEAR(inOut.Last(), 10.625f, 1e-4f);
    engine.Update(0.25f, 0.25f);
    EXPECT_NEAR(punch.Last(), 30.0f, 1e-4f);
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(inOut.Last(), 20.0f);
    EXPECT_EQ(punch.Last(), 10.0f);  // the end value is where the curve ends
    EXPECT_EQ(punch.completed, 1);

    LogCapture capture;
    TweenProbe kept;
    // A curve without keys is refused with one warning, and the ease set before it stays. The
    // value below tells them apart: StrongInOut gives 16 * 0.25^5 = 0.015625, where a linear blend
    // would give 0.25.
    engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, kept.Setter())
        .SetEase(Ease::StrongInOut)
        .SetEase(FloatCurve{});
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
    engine.Update(0.0f, 0.0f);
    engine.Update(0.25f, 0.25f);
    EXPECT_NEAR(kept.Last(), 0.015625f, 1e-6f);  // still StrongInOut
}

// Start and end differ by another amount in each vector component, so swapped or shared components
// would show. For the colour just the alpha moves, from 1 to 0.
TEST_F(TweenTiming, EachValueKindBlendsItsComponents) {
    Vec2 v2;
    Vec3 v3;
    Color color;
    engine.TweenVec2(&target, {0, 4}, {2, 8}, 1.0f, [&](Vec2 v) { v2 = v; });
    engine.TweenVec3(&target, {1, 2, 3}, {3, 6, 9}, 1.0f, [&](Vec3 v) { v3 = v; });
    engine.TweenColor(&target, Color::Black(), Color::Clear(), 1.0f, [&](Color c) { color = c; });
    engine.Update(0.0f, 0.0f);
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(v2, Vec2(1, 6));
    EXPECT_EQ(v3, Vec3(2, 4, 6));
    EXPECT_EQ(color, Color(0, 0, 0, 0.5f));
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(v2, Vec2(2, 8));
    EXPECT_EQ(v3, Vec3(3, 6, 9));
    EXPECT_EQ(color, Color::Clear());
}

// The integer is rounded from the blend of the two ends on each update, not stepped from the
// previous one. Halves go away from zero, so 1.5 gives 2 and -1.5 gives -2, where truncating would
// give 1 and -1.
TEST_F(TweenTiming, IntsRoundToTheNearestEveryUpdate) {
    struct Case {
        int from;
        int to;
        float elapsed;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 0.125f, 0},  // 0.375
        {0, 3, 0.25f, 1},   // 0.75
        {0, 3, 0.5f, 2},    // 1.5: halves away from zero
        {0, -3, 0.5f, -2},  // -1.5
        {10, 0, 0.75f, 3},  // 2.5
        {0, 1000000, 0.5f, 500000},
        {7, 7, 0.5f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " at " << c.elapsed);
        TweenEngine local;
        std::vector<int> values;
        local.TweenInt(&target, c.from, c.to, 1.0f, [&](int v) { values.push_back(v); });
        local.Update(0.0f, 0.0f);
        local.Update(c.elapsed, c.elapsed);
        // The zero update yields the exact start value, the second one the rounded blend.
        EXPECT_EQ(values, (std::vector<int>{c.from, c.expected}));
    }
}

// Two separate engines must produce the same list, so the wobble may not depend on a random seed
// or on which engine runs it.
TEST_F(TweenTiming, ShakeWobblesAroundItsBaseDeterministicallyAndSettlesOnIt) {
    const Vec3 base{5.0f, -2.0f, 3.0f};
    const float strength = 0.5f;
    auto run = [&](TweenEngine& e, std::vector<Vec3>& out) {
        e.Shake(&target, base, strength, 1.0f, [&out](Vec3 v) { out.push_back(v); });
        // A step of 1/64 is a power of two, so 64 of them add up to exactly 1. The remaining 15
        // updates check that nothing follows the end.
        for (int i = 0; i < 80; ++i)
            e.Update(1.0f / 64.0f, 1.0f / 64.0f);
    };
    std::vector<Vec3> first;
    std::vector<Vec3> second;
    TweenEngine other;
    run(engine, first);
    run(other, second);

    ASSERT_EQ(first.size(), 65u);  // start, 64 steps, nothing after the end
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front(), base);
    EXPECT_EQ(first.back(), base);
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Vec3 offset = first[i] - base;
        // The bound shrinks in a straight line from the full strength to zero: halfway, at i = 32,
        // it is 0.5 * 0.5 = 0.25. The small extra absorbs rounding, mainly in the subtraction of
        // the base.
        const float allowed = strength * (1.0f - static_cast<float>(i) / 64.0f) + 1e-5f;
        EXPECT_LE(std::abs(offset.x), allowed) << i;
        EXPECT_LE(std::abs(offset.y), allowed) << i;
        // The shake stays in the XY plane, so z must match the base exactly.
        EXPECT_EQ(offset.z, 0.0f);
        // A shake that just returned its base would pass the bounds above. Counting samples more
        // than 0.05 away rules that out.
        if (offset.XY().Length() > strength * 0.1f)
            ++moved;
    }
    EXPECT_GT(moved, 10);
}

// When several tweens write one value, the last setter to run decides it, so the engine must
// update them in the order they were created.
TEST_F(TweenTiming, NewerTweensWinOnASharedValue) {
    // Creation order counts, not slot order: C reuses A's slot yet runs after B.
    std::vector<char> order;
    TweenEngine local;
    const TweenId a = local.TweenFloat(&target, 0, 1, 1, [&](float) { order.push_back('a'); });
    local.TweenFloat(&target, 0, 1, 1, [&](float) { order.push_back('b'); });
    local.Cancel(a);
    const TweenId c = local.TweenFloat(&target, 0, 1, 1, [&](float) { order.push_back('c'); });
    // Confirms that the slot really was reused; otherwise slot order and creation order would
    // agree and the check below would prove nothing.
    EXPECT_EQ(c.index, a.index);
    local.Update(0.1f, 0.1f);
    EXPECT_EQ(order, (std::vector<char>{'b', 'c'}));
}

}  // namespace
}  // namespace platform
