// Kills a child process that is writing the store (tests/helpers/prefs_child.cpp) and checks
// what survives: everything flushed, nothing unflushed, never half a flush.

#include "../../HelperProcess.h"
#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Child = ::test::HelperProcess;

TEST(SqlitePreferencesCrash, KillKeepsFlushedValuesAndDropsUnflushedOnes) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    Child child("prefs_child", {file.string(), "partial"});
    ASSERT_EQ(child.ReadLine(), "ready");
    ASSERT_TRUE(child.Kill());

    LogCapture log;
    auto store = SqlitePreferences::Open(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetString("hat"), "red");
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

// The child flushes a = b = n as fast as it can; whenever it dies, the file must open
// cleanly with a whole flush in it, and never lose one that had been reported done.
TEST(SqlitePreferencesCrash, KillDuringFlushesNeverLeavesHalfAFlush) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Milliseconds to let it run after its first flush; -1 kills it while it starts up,
    // possibly before or while it creates the file.
    const int delays[] = {-1, 0, 1, 2, 3, 5, 8, 13, 21, 34};
    int lastSeen = 0;
    for (int delay : delays) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        int flushed = 0;
        {
            Child child("prefs_child", {file.string(), "pairs"});
            if (delay >= 0) {
                const std::string line = child.ReadLine();
                ASSERT_TRUE(line.starts_with("started ")) << line;
                flushed = std::stoi(line.substr(8));
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            }
            ASSERT_TRUE(child.Kill());
        }

        LogCapture log;
        auto store = SqlitePreferences::Open(file);
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_TRUE(store->IsPersistent());
        const int a = store->GetInt("a");
        EXPECT_EQ(store->HasKey("a"), store->HasKey("b"));
        EXPECT_EQ(store->GetInt("b"), a);
        if (a > 0) {
            EXPECT_TRUE(store->GetString("pad") == std::string(12000, 'a' + a % 26));
        }
        EXPECT_GE(a, flushed);
        EXPECT_GE(a, lastSeen);
        lastSeen = a;
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace platform
