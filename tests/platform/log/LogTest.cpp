/*
 * Writes lines through the static Log functions and reads them back from a LogCapture, which
 * collects only while it is in scope.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(Log, CaptureSeesLinesWithLevelsInOrderOnlyWhileAlive) {
    Log::Info("before");
    std::vector<LogLine> seen;
    {
        LogCapture capture;
        Log::Info("Event 5 is triggered");
        Log::Warning("careful");
        Log::Error("broken: x");
        // Kept in a vector outside the block, so the lines can be checked after the capture is
        // destroyed.
        seen = capture.Lines();
        EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"broken: x"});
        EXPECT_EQ(capture.CountContaining("is triggered"), 1u);
    }
    // Three, so the "before" line logged ahead of the capture is not among them.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].level, LogLevel::Info);
    EXPECT_EQ(seen[1].level, LogLevel::Warning);
    EXPECT_EQ(seen[2].text, "broken: x");
    Log::Info("after the capture is gone");  // must not touch the destroyed sink
}

TEST(Log, TextIsNeverAFormatString) {
    LogCapture capture;
    Log::Error("{} {:x} %s %n");
    EXPECT_EQ(capture.Lines().at(0).text, "{} {:x} %s %n");
}

TEST(Log, WorkerThreadLinesReachTheCapture) {
    LogCapture capture;
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            Log::Info("worker");
    });
    // Joining first guarantees that all 100 calls have returned before the lines are counted.
    worker.join();
    EXPECT_EQ(capture.CountContaining("worker"), 100u);
}

}  // namespace
}  // namespace platform
