// The profile across restarts of the process, through the real store file: every change is
// on disk as soon as it is made, so a process killed at any point after it loses nothing,
// and a clean quit flushes what was left pending. Each step runs tests/helpers/profile_child.

#include <gtest/gtest.h>

#include "../../HelperProcess.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// A fresh data folder, removed with everything in it.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "catrun-profile-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temp folder";
            return;
        }
        path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

using Child = ::test::HelperProcess;

bool KilledBy(int status, int signal) {
    return Child::KilledBy(status, signal);
}

// Runs a child to the point where it says "ready", then kills it without warning.
void RunAndKill(const fs::path& folder, const char* mode) {
    Child child("profile_child", {folder.string(), mode});
    ASSERT_EQ(child.ReadLine(), "ready");
    EXPECT_TRUE(KilledBy(child.Signal(SIGKILL), SIGKILL));
}

std::string ReadProfile(const fs::path& folder) {
    Child child("profile_child", {folder.string(), "read"});
    const std::string line = child.ReadLine();
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return line;
}

TEST(ProfileRestart, AFreshStartReadsTheDefaults) {
    DataFolder folder;
    EXPECT_EQ(ReadProfile(folder.Path()),
              R"({"coins":0,"hp":3,"maxhp":9,"level":0,"progress":0,"items":[],)"
              R"("skins":"{\"skin\":\"red_skin\",\"eyes\":\"eyes_0\",\"run\":\"noruneffect\",)"
              R"(\"boom\":\"impact_boom\"}","dailyTasks":"","unsyncedItems":""})");
}

TEST(ProfileRestart, EveryChangeSurvivesAKillAndANewProcessRestoresIt) {
    DataFolder folder;
    RunAndKill(folder.Path(), "play");
    const std::string played =
        R"({"coins":200,"hp":4,"maxhp":5,"level":2,"progress":35,"items":["hat_top"],)"
        R"("skins":"{\"skin\":\"red_skin\",\"eyes\":\"eyes_3\",\"run\":\"noruneffect\",)"
        R"(\"boom\":\"impact_boom\"}","dailyTasks":"{\"Task1\":\"run_far\",)"
        R"(\"Task1Progress\":2}","unsyncedItems":""})";
    EXPECT_EQ(ReadProfile(folder.Path()), played)
        << "300 run coins, 40 spent directly on health, 60 on the hat";
    EXPECT_EQ(ReadProfile(folder.Path()), played) << "reading changes nothing";

    RunAndKill(folder.Path(), "grant");
    const std::string granted = ReadProfile(folder.Path());
    EXPECT_NE(granted.find(R"("items":["hat_top","scarf"])"), std::string::npos) << granted;
    EXPECT_NE(granted.find(R"("coins":200,)"), std::string::npos) << granted;
}

TEST(ProfileRestart, ATerminationSignalFlushesWhatWasPending) {
    DataFolder folder;
    {
        Child child("profile_child", {folder.Path().string(), "term"});
        ASSERT_EQ(child.ReadLine(), "ready");
        const int status = child.Signal(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const std::string line = ReadProfile(folder.Path());
    EXPECT_NE(line.find(R"("unsyncedItems":"scarf")"), std::string::npos) << line;
}

}  // namespace
}  // namespace game
