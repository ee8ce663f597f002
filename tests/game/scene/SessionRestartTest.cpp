// A session of the real main scene and the next one: what the player earned, bought and
// finished in one process is what the next starts with, whether the first quit or was
// killed. Each step runs tests/helpers/session_child.

#include <gtest/gtest.h>

#include "../../HelperProcess.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace game {
namespace {

namespace fs = std::filesystem;
using Child = ::test::HelperProcess;

class SessionFolder {
public:
    SessionFolder() {
        std::string pattern = (fs::temp_directory_path() / "catrun-session-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~SessionFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

std::string Read(const SessionFolder& folder) {
    Child child("session_child", {folder.Path(), "read"});
    const std::string line = child.ReadLine();
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return line;
}

void ExpectPlayed(const std::string& line) {
    for (const char* part : {R"("level":2,"progress":0,"best":61,)", R"("items":["black_skin"])",
                             R"("active":["black_skin","eyes_0","impact_boom","noruneffect"])",
                             R"(\"skin\":\"black_skin\")"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
    // 50 of the first day, 300 of the run, 50 + 50 for levels 1 and 2, 150 for the skin.
    EXPECT_EQ(line.rfind(R"({"coins":300,)", 0), 0u) << line;
}

TEST(SessionRestart, WhatAQuitSessionEarnedIsWhatTheNextStartsWith) {
    SessionFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::string played;
    {
        Child child("session_child", {folder.Path(), "quit"});
        played = child.ReadLine();
        const int status = child.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ExpectPlayed(played);
    const std::size_t finished = played.find(R"("tasks":[{"name":")");
    ASSERT_NE(finished, std::string::npos) << played;
    EXPECT_EQ(Read(folder), played) << "a new session within the day: the same tasks, no reward";
}

TEST(SessionRestart, AKilledSessionLosesNothingItHadFlushed) {
    SessionFolder folder;
    std::string played;
    {
        Child child("session_child", {folder.Path(), "kill"});
        played = child.ReadLine();
        ASSERT_EQ(child.ReadLine(), "ready");
        EXPECT_TRUE(Child::KilledBy(child.Signal(SIGKILL), SIGKILL));
    }
    ExpectPlayed(played);
    EXPECT_EQ(Read(folder), played);
}

}  // namespace
}  // namespace game
