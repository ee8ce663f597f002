// The headless entry points as a user runs them: child processes, their exit codes and
// what they print.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/GameController.h"
#include "data/DeviceStorage.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "scene/main/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

// One of the game's programs running with stdout and stderr on pipes; killed and reaped
// at the latest on destruction.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> args) {
        const std::string program = std::string(CATRUN_APP_DIR) + "/" + name;
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            setenv("CATRUN_ASSETS_DIR", CATRUN_ASSETS_SOURCE_DIR, 1);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Finish();
        }
        close(out_);
        close(err_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Signal(int signal) { kill(pid_, signal); }
    // Waits (at most half a minute) until the child catches the signal, so it is sent to
    // the game and not to a process still starting.
    bool Catches(int signal) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("SigCgt:", 0) == 0 &&
                    ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u) != 0)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Reads both pipes to their end (at most a minute) and reaps the child: its exit code,
    // or -1 when it did not exit normally.
    int Finish() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int open = 2;
        while (open > 0 && std::chrono::steady_clock::now() < until) {
            if (poll(fds, 2, 1000) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0)
                    continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    fds[i].fd = -1;
                    --open;
                } else {
                    (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        if (open > 0)
            kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out;
    std::string err;

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

class HeadlessEntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_ = fs::temp_directory_path() / ("catrun-entry-" + std::to_string(getpid()));
};

// Both entry points stop at the next frame, print what was played, and say why they stopped.
TEST_F(HeadlessEntryPointsTest, TerminationSignalsStopTheRunWithItsSummary) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int signal;
    };
    const Case cases[] = {
        {"catrun_headless", {"--headless", "--minutes", "600", "--data", "DATA"}, SIGTERM},
        {"catrun_headless", {"--headless", "--minutes", "600"}, SIGINT},
        {"catrun", {"--headless", "--minutes", "600"}, SIGTERM},
        {"catrun", {"--headless", "--minutes", "600"}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + strsignal(c.signal));
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "DATA")
                a = (folder_ / "data").string();
        Program run(c.program, args);
        // Ten hours of play take far longer than this: the signal comes mid-run.
        ASSERT_TRUE(run.Catches(c.signal));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run.Signal(c.signal);
        EXPECT_EQ(run.Finish(), 128 + c.signal) << run.err;
        EXPECT_NE(run.out.find("\"interrupted\":true"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("\"frames\":2160000"), std::string::npos) << "stopped early";
    }
}

TEST_F(HeadlessEntryPointsTest, AFinishedRunIsNotInterrupted) {
    Program run("catrun_headless", {"--minutes", "0.05"});
    EXPECT_EQ(run.Finish(), 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":180,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"interrupted\":false"), std::string::npos) << run.out;
}

TEST_F(HeadlessEntryPointsTest, BadNumbersAreRefusedNamingTheArgument) {
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", "nan"},    {"--seed", "1.5"},  {"--seed", "0x10"},
        {"--minutes", "inf"}, {"--minutes", "0"}, {"--every", "-3"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        Program run("catrun_headless", args);
        EXPECT_EQ(run.Finish(), 2);
        EXPECT_EQ(run.err.rfind("catrun_headless: " + args[0] + ": expected ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing played";
    }
    Program game("catrun", {"--headless", "--seed", "nan"});
    EXPECT_EQ(game.Finish(), 2);
    EXPECT_NE(game.err.find("catrun: --seed: expected a whole number"), std::string::npos)
        << game.err;
}

// A backend the session could never reach is a mistake of the command: refused before
// anything is played, not an offline session.
TEST_F(HeadlessEntryPointsTest, ABackendThatCannotBeUsedIsRefused) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--backend", "http://127.0.0.1:1"}, "--backend needs --title-id"},
        {{"--backend", "http://192.0.2.1:80", "--title-id", "t"},
         "plain http is allowed only to 127.0.0.1"},
    };
    for (const auto& [args, why] : cases) {
        SCOPED_TRACE(why);
        Program run("catrun_headless", args);
        EXPECT_EQ(run.Finish(), 2);
        EXPECT_NE(run.err.find("catrun_headless: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing played";
    }
}

// The game refuses broken content at start: the file and field on stderr, a non-zero exit.
TEST_F(HeadlessEntryPointsTest, BrokenContentIsRefusedAtStartNamingFileAndField) {
    const fs::path assets = folder_ / "assets";
    fs::create_directories(assets / "Data");
    for (const auto& e : fs::directory_iterator(fs::path(CATRUN_ASSETS_SOURCE_DIR) / "Data"))
        fs::copy_file(e.path(), assets / "Data" / e.path().filename());
    {
        std::FILE* f = std::fopen((assets / "Data" / "Run.json").c_str(), "w");
        std::fputs("{\"cat\": {\"hitRadius\": -0.05}}", f);
        std::fclose(f);
    }
    Program run("catrun_headless", {"--assets", assets.string()});
    EXPECT_EQ(run.Finish(), 1);
    EXPECT_NE(run.err.find("Run.json: cat.hitRadius: -0.05 is below 0.001\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"frames\":0,"), std::string::npos) << "nothing was played";
}

// --data: what a run stores is there for the next run on the same folder.
TEST_F(HeadlessEntryPointsTest, DataFolderKeepsTheStoreAcrossRuns) {
    const fs::path data = folder_ / "data";
    {
        Program first("catrun_headless", {"--minutes", "0.05", "--data", data.string()});
        ASSERT_EQ(first.Finish(), 0) << first.err;
        EXPECT_NE(first.out.find("\"bestScore\":0,"), std::string::npos) << first.out;
    }
    const fs::path file = data / game::DeviceStorage::FileName;
    ASSERT_TRUE(fs::exists(file));
    {
        auto store = platform::SqlitePreferences::Open(file);
        store->SetInt(game::GameController::kHighScoreKey, 77);
        ASSERT_TRUE(store->Flush());
    }
    Program second("catrun_headless", {"--minutes", "0.05", "--data", data.string()});
    ASSERT_EQ(second.Finish(), 0) << second.err;
    EXPECT_NE(second.out.find("\"bestScore\":77,"), std::string::npos) << second.out;
    Program inMemory("catrun_headless", {"--minutes", "0.05"});
    ASSERT_EQ(inMemory.Finish(), 0) << inMemory.err;
    EXPECT_NE(inMemory.out.find("\"bestScore\":0,"), std::string::npos) << "default: in memory";
}

// An error logged during the run is named on stderr even without --verbose.
TEST_F(HeadlessEntryPointsTest, TheFirstErrorLoggedAndTheCountGoToStandardError) {
    const fs::path notAFolder = folder_ / "plain-file";
    std::FILE* f = std::fopen(notAFolder.c_str(), "w");
    std::fclose(f);
    Program run("catrun_headless", {"--minutes", "0.05", "--data", notAFolder.string()});
    EXPECT_EQ(run.Finish(), 1);
    EXPECT_NE(run.err.find("error(s) logged, the first: Preferences: cannot use"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"frames\":180,"), std::string::npos) << "played in memory";
}

// In process: a run's writes are flushed into --data's store when it ends.
TEST_F(HeadlessEntryPointsTest, ARunsWritesAreFlushedIntoTheDataFolder) {
    game::scene::HeadlessOptions options;
    options.assets = game::scene::DefaultAssetFolder();
    options.minutes = 0.01;
    options.data = folder_ / "kept";
    {
        game::scene::HeadlessGame run(options);
        ASSERT_TRUE(run.Ok());
        run.RunFrames(10);
        platform::Preferences::SetInt("coins", 12);
    }
    auto store = platform::SqlitePreferences::Open(options.data / game::DeviceStorage::FileName);
    EXPECT_EQ(store->GetInt("coins"), 12);
}

}  // namespace
