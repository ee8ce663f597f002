// Kills a child process that is writing the store (tests/helpers/prefs_child.cpp) and checks
// what survives: everything flushed, nothing unflushed, never half a flush.

#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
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

// prefs_child running with its stdout on a pipe; killed and reaped at the latest on
// destruction.
class Child {
public:
    Child(const fs::path& file, const char* mode) {
        const std::string program = std::string(CATRUN_HELPER_DIR) + "/prefs_child";
        const std::string fileArg = file.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                                   const_cast<char*>(fileArg.c_str()), const_cast<char*>(mode),
                                   nullptr};
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        if (pid_ < 0) {
            ADD_FAILURE() << "fork failed";
        }
    }

    ~Child() {
        Kill();
        if (out_ >= 0) {
            close(out_);
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line the child prints, or "" when it exits (or stays silent for half a
    // minute, which only a broken child does).
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd wait{out_, POLLIN, 0};
        while (poll(&wait, 1, 30000) == 1 && read(out_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    // SIGKILLs the child and waits for it; true when it died of that signal (and not of
    // an error exit of its own first).
    bool Kill() {
        if (pid_ <= 0) {
            return false;
        }
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(SqlitePreferencesCrash, KillKeepsFlushedValuesAndDropsUnflushedOnes) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    Child child(file, "partial");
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
            Child child(file, "pairs");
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
