/*
 * Runs coroutines owned by a component through a frame driver with a fixed step and checks when
 * each wait lets them go on. Routines write to a log or a counter, frames are run by hand, and the
 * tests compare what was reached by then. The clock moves 0.1 s a frame, so waits can be counted
 * in frames. Other tests cover the ways a routine ends: by finishing, by being stopped, with its
 * owner, or through an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Adds nothing of its own; routines are started on a component, and this is the plainest one.
struct Host : Component {};

// Notes each step it reaches; the RAII guard shows the frame is destroyed when stopped.
struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("locals destroyed"); }
};

// Passes through each kind of timed wait in turn. The guard lives in the coroutine's frame, so its
// entry comes last whether the routine finishes or is stopped halfway. The log is held by
// reference and must outlive the routine.
Routine Steps(std::vector<std::string>& log) {
    Guard guard{&log};
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("after frame");
    co_await WaitForSeconds{0.5f};
    log.push_back("after scaled");
    co_await WaitForRealSeconds{0.5f};
    log.push_back("after real");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    std::vector<std::string> log;  // outlives the scene: routines write to it as they die
    Scene scene;
    FixedStepClock clock{0.1};
    FrameDriver driver{scene, clock};
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndResumesOnLaterFrames) {
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    driver.RunFrame();
    EXPECT_EQ(log.back(), "after frame");
    driver.RunFrames(4);  // 0.4 s of the 0.5 s scaled wait
    EXPECT_EQ(log.back(), "after frame");
    driver.RunFrame();
    EXPECT_EQ(log.back(), "after scaled");
    // The real wait begins in the sixth frame and ends five frames of 0.1 s later. The routine
    // then returns, so the guard's entry already follows "after real".
    driver.RunFrames(5);
    EXPECT_EQ(log.back(), "locals destroyed");
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsStandStillAndRealWaitsRun) {
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int scaledDone = 0, realDone = 0;
    // Captures nothing and takes the counter as a parameter: parameters are kept in the
    // coroutine's frame, while captures stay in the lambda object.
    auto scaled = [](int& done) -> Routine {
        co_await WaitForSeconds{0.2f};
        ++done;
    };
    auto real = [](int& done) -> Routine {
        co_await WaitForRealSeconds{0.2f};
        ++done;
    };
    Time::SetTimeScale(0.0f);
    host.StartRoutine(scaled(scaledDone));
    host.StartRoutine(real(realDone));
    driver.RunFrames(10);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(realDone, 1);
    Time::SetTimeScale(1.0f);
    // The wait of 0.2 s starts to count only now and needs two frames; the third is slack.
    driver.RunFrames(3);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndOwnerDeathEndsRoutines) {
    GameObject& o = scene.CreateObject("host");
    Host& host = o.AddComponent<Host>();
    RoutineId id = host.StartRoutine(Steps(log));
    EXPECT_TRUE(scene.Routines().IsRunning(id));
    host.StopRoutine(id);
    // No frame has run since the stop, so the locals were destroyed within the call itself.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "locals destroyed"}));
    EXPECT_FALSE(scene.Routines().IsRunning(id));
    host.StopRoutine(id);  // stale id: harmless

    log.clear();
    host.StartRoutine(Steps(log));
    host.StartRoutine(Steps(log));
    // Both routines must be gone at once, without a frame in between.
    o.SetActive(false);
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u) << "deactivation ends the routines";
    o.SetActive(true);
    host.StartRoutine(Steps(log));
    scene.Destroy(o);
    // Destroy is followed by a frame before the count is checked, so the test does not ask for the
    // routine to end within the call.
    driver.RunFrame();
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u) << "destruction ends the routines";
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Steps(log));
    host.SetEnabled(false);
    driver.RunFrame();
    EXPECT_EQ(log.back(), "after frame");
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnersRoutinesEndsAtItsNextWait) {
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    auto selfStop = [](Host& h, std::vector<std::string>& l) -> Routine {
        co_await NextFrame{};
        // The routine is running at this point, so its frame cannot be destroyed under it. It goes
        // on to the next co_await and is ended there.
        h.StopAllRoutines();
        l.push_back("still runs to the next wait");
        co_await NextFrame{};
        l.push_back("never");
    };
    host.StartRoutine(selfStop(host, log));
    driver.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still runs to the next wait"}));
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStartedDuringTheRoutinePhaseWaitForALaterFrame) {
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    std::vector<std::uint64_t> frames;
    auto child = [](std::vector<std::uint64_t>& f) -> Routine {
        co_await NextFrame{};
        f.push_back(Time::FrameCount());
    };
    // This one does capture by reference, so the lambda object must stay alive until the routine
    // has finished. As a named local it does.
    auto parent = [&](Host& h) -> Routine {
        co_await NextFrame{};
        frames.push_back(Time::FrameCount());
        h.StartRoutine(child(frames));
    };
    host.StartRoutine(parent(host));
    driver.RunFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    // The child starts in the parent's frame and runs to its own NextFrame at once. It may not be
    // resumed in that same frame, so it records the following one.
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(RoutineTest, WaitUntilAndExceptions) {
    LogCapture capture;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    bool flag = false;
    int done = 0;
    auto waiter = [](bool& f, int& d) -> Routine {
        // The condition refers to the test's flag and not to a copy, so setting the flag below is
        // seen at the next check.
        co_await WaitUntil{[&f] { return f; }};
        ++d;
        throw std::runtime_error("bad step");
    };
    host.StartRoutine(waiter(flag, done));
    driver.RunFrames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    // The exception must not come out of this call: it is logged, and the routine is removed.
    driver.RunFrame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(capture.CountContaining("Routine ended by an exception: bad step"), 1u);
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

}  // namespace
}  // namespace platform
