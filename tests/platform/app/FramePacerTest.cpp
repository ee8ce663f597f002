/*
 * Feeds made-up frame times to the pacer and compares each wait it returns with one worked out by
 * hand, so nothing here sleeps or reads a clock. The pacer keeps its grid of deadlines between
 * calls, so each expected wait depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "platform/app/FramePacer.h"

namespace platform {
namespace {

constexpr double kStep = 1.0 / 50.0;  // 20 ms, exact enough to read

TEST(FramePacer, KeepsASteadyGridAndRestartsItAfterAStall) {
    FramePacer pacer;
    pacer.SetRate(50);
    struct Step {
        const char* what;
        double frameDoneAt;
        double expectedWait;
    };
    // Deadlines lie 20 ms apart from the first frame: 1.02, 1.04, 1.06, 1.08. The frame done at
    // 1.065 has missed 1.06, and the one at 1.070 waits 0.010 for 1.08.
    const Step steps[] = {
        {"the grid starts with the first frame", 1.000, 0.0},
        {"a quick frame waits for its deadline", 1.005, 0.015},
        {"the next one too", 1.030, 0.010},
        {"a frame 5 ms late starts at once", 1.065, 0.0},
        {"and the grid holds: the next deadline is still 1.08", 1.070, 0.010},
        {"a stall of half a second", 1.600, 0.0},
        {"a fresh grid from the stall: no burst of catch-up frames", 1.605, 0.015},
    };
    for (const Step& s : steps)
        EXPECT_NEAR(pacer.WaitAfterFrame(s.frameDoneAt), s.expectedWait, 1e-9) << s.what;
}

TEST(FramePacer, RateRulesAndVsyncSlack) {
    EXPECT_EQ(FramePacer::EffectiveRate(-1), 60);
    EXPECT_EQ(FramePacer::EffectiveRate(0), 60);
    EXPECT_EQ(FramePacer::EffectiveRate(30), 30);

    FramePacer pacer;
    pacer.SetRate(-1);
    EXPECT_EQ(pacer.Rate(), 60);
    pacer.SetRate(50);
    pacer.SetVsyncPaced(true);
    pacer.WaitAfterFrame(0.0);
    EXPECT_EQ(pacer.WaitAfterFrame(kStep - 0.003), 0.0) << "vsync waits out the last 3 ms";
    EXPECT_NEAR(pacer.WaitAfterFrame(2 * kStep - 0.010), 0.010, 1e-9)
        << "a driver that ignores vsync is still held back";

    pacer.SetRate(25);
    EXPECT_EQ(pacer.WaitAfterFrame(5.0), 0.0) << "a new rate starts a new grid";
    // No time has passed since the grid began, so the wait is one whole step, 1 / 25 s.
    EXPECT_NEAR(pacer.WaitAfterFrame(5.0), 0.04, 1e-9);
}

}  // namespace
}  // namespace platform
