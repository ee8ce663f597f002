// Controlling tweens from outside: finish, cancel, halt, pause, handles, the debug listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenProbe.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

using test::TweenProbe;

// The fixture's engine is driven by hand, with no frame driver or clock. The two ints are never
// read: their addresses serve as two distinct targets.
class TweenControl : public ::testing::Test {
protected:
    // Starts a one-second tween whose setter, completion and stop callbacks all write to the
    // probe. Those callbacks hold the probe's address, so the probe must stay in place for as long
    // as the tween can call it.
    TweenId Start(TweenProbe& probe, const void* owner, float from = 0.0f, float to = 1.0f) {
        return probe.Watch(engine.TweenFloat(owner, from, to, 1.0f, probe.Setter()));
    }
    // Passes the same delta as scaled and real time, so the choice of clock does not matter here.
    // Quarters are exact in binary, which lets the tests compare floats with EXPECT_EQ.
    void Step(float dt = 0.25f) { engine.Update(dt, dt); }

    TweenEngine engine;
    int target = 0;
    int other = 0;
};

// Finish only marks the tween; the next update sets the final value and completes it. The final
// value is where the run would have ended, so it depends on the loop type: a one-way tween from 1
// to 5 ends on 5, a ping-pong on 1.
TEST_F(TweenControl, FinishJumpsToTheEndOfTheRunAtTheNextUpdate) {
    struct Case {
        const char* name;
        LoopType loop;
        int count;
        float delay;
        bool pause;
        // The first update only sets the start value, so 2 updates put a tween at 0.25 and 9 put
        // it at 2.0, which is exactly on a cycle boundary for the endless loop.
        int updatesBefore;
        float expected;
    };
    const Case cases[] = {
        {"running", LoopType::None, 1, 0.0f, false, 2, 5.0f},
        {"never updated", LoopType::None, 1, 0.0f, false, 0, 5.0f},
        {"still delayed", LoopType::None, 1, 3.0f, false, 1, 5.0f},
        {"paused", LoopType::None, 1, 0.0f, true, 2, 5.0f},
        {"three loops", LoopType::Loop, 3, 0.0f, false, 2, 5.0f},
        {"ping-pong ends on the way back", LoopType::PingPong, 2, 0.0f, false, 2, 1.0f},
        {"endless loop ends its cycle", LoopType::Loop, -1, 0.0f, false, 9, 5.0f},
        {"endless ping-pong", LoopType::PingPong, -1, 0.0f, false, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine local;
        TweenProbe probe;
        const TweenId id = probe.Watch(local.TweenFloat(&target, 1.0f, 5.0f, 1.0f, probe.Setter())
                                           .SetLoop(c.loop, c.count)
                                           .SetDelay(c.delay));
        for (int i = 0; i < c.updatesBefore; ++i)
            local.Update(0.25f, 0.25f);
        if (c.pause)
            local.Pause(id);
        // Zero for the rows that were never updated or are still delayed, two for the paused row.
        // The checks below count from here, so they hold for each row.
        const std::size_t before = probe.values.size();

        EXPECT_TRUE(local.Finish(id));
        EXPECT_TRUE(local.Finish(id));  // asking twice still completes once
        EXPECT_TRUE(local.IsActive(id));
        EXPECT_EQ(probe.values.size(), before);
        EXPECT_EQ(probe.completed, 0);

        // A zero delta shows that finishing needs an update but no passing time. It also gets past
        // a pending delay and a pause.
        local.Update(0.0f, 0.0f);
        EXPECT_EQ(probe.values.size(), before + 1);
        EXPECT_EQ(probe.Last(), c.expected);
        EXPECT_EQ(probe.completed, 1);
        // The probe noted its value count inside the completion callback, so equality means the
        // final value was set first.
        EXPECT_EQ(probe.valuesAtCompletion, probe.values.size());
        EXPECT_FALSE(local.IsActive(id));

        local.Update(0.25f, 0.25f);
        EXPECT_EQ(probe.values.size(), before + 1);
        EXPECT_EQ(probe.completed, 1);
        // A finished tween reports completion and not stop; the two callbacks exclude each other.
        EXPECT_EQ(probe.stopped, 0);
        EXPECT_FALSE(local.Finish(id));
    }
}

// The flag picks which callback runs, never both. It does not move the value: even with completion
// the tween stays at 0.25 instead of jumping to 1.
TEST_F(TweenControl, CancelByTargetEndsNowWithStopOrCompletion) {
    for (bool callComplete : {false, true}) {
        SCOPED_TRACE(callComplete ? "with completion" : "without completion");
        TweenEngine local;
        TweenProbe first;
        TweenProbe delayed;
        TweenProbe bystander;
        first.Watch(local.TweenFloat(&target, 0.0f, 1.0f, 1.0f, first.Setter()));
        // The delay of 9 far exceeds the 0.5 that passes before the cancel, so this tween has set
        // no value yet. It must still get its callback.
        delayed.Watch(local.TweenFloat(&target, 0.0f, 1.0f, 1.0f, delayed.Setter()).SetDelay(9));
        bystander.Watch(local.TweenFloat(&other, 0.0f, 1.0f, 1.0f, bystander.Setter()));
        local.Update(0.25f, 0.25f);
        local.Update(0.25f, 0.25f);

        local.Cancel(&target, callComplete);
        EXPECT_EQ(first.completed + delayed.completed, callComplete ? 2 : 0);
        EXPECT_EQ(first.stopped + delayed.stopped, callComplete ? 0 : 2);
        EXPECT_FALSE(local.IsTweening(&target));
        EXPECT_TRUE(local.IsTweening(&other));

        local.Update(0.25f, 0.25f);
        EXPECT_EQ(first.values, (std::vector<float>{0.0f, 0.25f}));  // left where it was
        EXPECT_TRUE(delayed.values.empty());
        // Values 0, 0.25 and 0.5: the tween on the other target was not disturbed by the cancel.
        EXPECT_EQ(bystander.values.size(), 3u);
        EXPECT_EQ(bystander.completed + bystander.stopped, 0);
    }
}

TEST_F(TweenControl, CancelAndHaltLeaveTheValueAndCallOnStopOnce) {
    TweenProbe byId;
    TweenProbe halted;
    const TweenId id = Start(byId, &other);
    Start(halted, &target);
    Step();
    Step();
    EXPECT_TRUE(engine.Cancel(id));
    // The handle went stale with the first cancel, so the second call reports false and must not
    // run the stop callback again.
    EXPECT_FALSE(engine.Cancel(id));
    engine.Halt(&target);
    engine.Halt(&target);
    // Three steps would cover the 0.75 still to go, so a tween that had survived would show up
    // here as extra values and a completion.
    for (int i = 0; i < 4; ++i)
        Step();

    for (const TweenProbe* probe : {&byId, &halted}) {
        EXPECT_EQ(probe->values, (std::vector<float>{0.0f, 0.25f}));
        EXPECT_EQ(probe->stopped, 1);
        EXPECT_EQ(probe->completed, 0);
    }
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenControl, PauseAndResumeByTargetAndAll) {
    TweenProbe a;
    TweenProbe b;
    TweenProbe c;
    Start(a, &target);
    Start(b, &target);
    const TweenId cId = Start(c, &other);
    Step();  // all at 0

    engine.Pause(&target);
    // Paused by handle, so resuming the other target below must leave this one paused.
    EXPECT_TRUE(engine.Pause(cId));
    Step();
    Step();
    EXPECT_EQ(a.values, std::vector<float>{0.0f});
    EXPECT_EQ(c.values, std::vector<float>{0.0f});
    EXPECT_TRUE(engine.IsTweening(&target));  // paused tweens still count

    engine.Resume(&target);
    Step();
    EXPECT_EQ(a.values, (std::vector<float>{0.0f, 0.25f}));  // carries on, no jump
    EXPECT_EQ(b.values, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(c.values, std::vector<float>{0.0f});

    engine.Pause(&target);
    // Reaches both the tweens just paused by target and the one paused by handle much earlier.
    // After one step the first stands at 0.5 and the latter at 0.25.
    engine.ResumeAll();
    Step();
    EXPECT_EQ(a.Last(), 0.5f);
    EXPECT_EQ(c.Last(), 0.25f);

    // Pausing during the delay freezes the delay clock too.
    TweenProbe d;
    const TweenId dId =
        d.Watch(engine.TweenFloat(&other, 0.0f, 1.0f, 1.0f, d.Setter()).SetDelay(0.5f));
    // Half of the 0.5 delay passes here. If the clock ran on during the pause, the two paused
    // steps would use up the rest and the tween would start too early.
    Step();
    engine.Pause(dId);
    Step();
    Step();
    engine.Resume(dId);
    EXPECT_TRUE(d.values.empty());
    // Brings the delay to exactly 0.5, so this update sets the start value.
    Step();
    EXPECT_EQ(d.values, std::vector<float>{0.0f});
}

TEST_F(TweenControl, StaleHandlesAreHarmless) {
    TweenProbe done;
    const TweenId stale = Start(done, &target);
    engine.Finish(stale);
    Step();
    ASSERT_EQ(done.completed, 1);

    // The next tween reuses the slot; the old handle must not reach it.
    TweenProbe fresh;
    const TweenId current = Start(fresh, &target);
    // These are ASSERTs because the rest proves nothing unless the old handle really points at the
    // slot now in use, differing in its generation alone.
    ASSERT_EQ(current.index, stale.index);
    ASSERT_NE(current.generation, stale.generation);

    // Three ways to be invalid: an outdated generation on a live slot, a default handle, and an
    // index far beyond the slots in use.
    for (const TweenId id : {stale, TweenId{}, TweenId{99, 1}}) {
        EXPECT_FALSE(engine.IsActive(id));
        EXPECT_FALSE(engine.Pause(id));
        EXPECT_FALSE(engine.Resume(id));
        EXPECT_FALSE(engine.Finish(id));
        EXPECT_FALSE(engine.Cancel(id));
    }
    Step();
    Step();
    EXPECT_EQ(fresh.values, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(fresh.stopped + fresh.completed, 0);
    EXPECT_EQ(done.completed, 1);
    EXPECT_EQ(done.stopped, 0);
}

TEST_F(TweenControl, BuildersOfEndedOrRefusedTweensDoNothing) {
    TweenProbe probe;
    Tween builder = engine.TweenFloat(&target, 0.0f, 1.0f, 0.0f, probe.Setter());
    Step();  // duration 0: done
    int calls = 0;
    // The builder still refers to the tween that ended in the step above. These calls must neither
    // revive it nor register the callback, so the next step leaves the counter at 0.
    builder.SetDelay(1).SetLoop(LoopType::Loop).OnComplete([&] { ++calls; }).SetName("late");
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.ActiveCount(), 0u);

    LogCapture capture;
    Tween refused = engine.TweenFloat(&target, 0.0f, 1.0f, 1.0f, nullptr);
    EXPECT_FALSE(refused.IsValid());
    refused.SetEase(Ease::InOut).SetName("nothing").OnStop([&] { ++calls; });
    // The empty braces in the last argument give an empty callable, which is refused just like the
    // nullptr above.
    EXPECT_FALSE(engine.TweenVec3(&target, {}, {}, 1.0f, {}).IsValid());
    EXPECT_FALSE(engine.Shake(&target, {}, 1.0f, 1.0f, {}).IsValid());
    // One error for each refused creation. Chaining further settings onto the refused builder adds
    // none.
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3u);
    EXPECT_FALSE(engine.IsTweening(&target));
    // Had the refused tween been stored after all, this would run its stop callback and raise the
    // counter.
    engine.Cancel(&target);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenControl, ListActiveDescribesEveryLiveTweenInCreationOrder) {
    TweenProbe pan;
    TweenProbe pulse;
    TweenProbe gone;
    const TweenId panId =
        pan.Watch(engine.TweenFloat(&target, 0.0f, 8.0f, 1.0f, pan.Setter()).SetName("camera-pan"));
    const TweenId countId = engine.TweenInt(&other, 0, 100, 2.0f, [](int) {}).SetDelay(0.5f);
    const TweenId pulseId = engine.TweenFloat(&other, 1.0f, 1.2f, 0.5f, pulse.Setter())
                                .SetLoop(LoopType::PingPong, 3)
                                .SetName("pulse");
    // Cancelled before its first update, so it must be absent from the list. The tween created
    // next can take over its slot, yet must still be listed last.
    engine.Cancel(Start(gone, &target));
    const TweenId waitingId = engine.TweenVec2(&target, {}, {}, 1.0f, [](Vec2) {}).SetDelay(5);
    Step(0.25f);
    Step(0.25f);
    // The first step sets start values and the next two add 0.25 and 0.1, giving 0.35. The tween
    // with a 0.5 delay starts on the second step and so shows 0.10, while the one waiting for 5
    // shows a delay of 0.60.
    Step(0.1f);
    engine.Pause(pulseId);
    engine.Finish(panId);

    std::vector<TweenInfo> infos{TweenInfo{}};  // replaced, not appended to
    engine.ListActive(infos);
    ASSERT_EQ(infos.size(), 4u);
    struct Expected {
        TweenId id;
        const void* target;
        TweenKind kind;
        TweenStatus status;
        const char* text;
    };
    // The ping-pong was created with a duration of 0.5 but reads 0.35/1.00s, since its cycle is
    // the round trip. The finishing tween still reads 0.35 because Finish waits for the next
    // update.
    const Expected expected[] = {
        {panId, &target, TweenKind::Float, TweenStatus::Finishing, "camera-pan float 0.35/1.00s"},
        {countId, &other, TweenKind::Int, TweenStatus::Running, "tween int 0.10/2.00s"},
        {pulseId, &other, TweenKind::Float, TweenStatus::Paused,
         "pulse float 0.35/1.00s cycle 1/3"},
        {waitingId, &target, TweenKind::Vec2, TweenStatus::Delayed,
         "tween vec2 0.00/1.00s delay 0.60/5.00s"},
    };
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(infos[i].id, expected[i].id);
        EXPECT_EQ(infos[i].target, expected[i].target);
        EXPECT_EQ(infos[i].kind, expected[i].kind);
        EXPECT_EQ(infos[i].status, expected[i].status);
        EXPECT_EQ(infos[i].text, expected[i].text);
    }
}

}  // namespace
}  // namespace platform
