/*
 * Checks which folder UserDataFolder() picks from the environment, that it creates the folder, and
 * what it logs when it has to fall back or fails. The variables and working directory belong to
 * the whole process, so each test holds an Environment that puts them back. The temp folder is
 * declared before it and so destroyed after it, once the working directory has moved out.
 */
#include "platform/prefs/UserDataFolder.h"

#include "../TempFolder.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

constexpr const char* kVariables[] = {"CATRUN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the three variables the folder depends on (nullopt unsets) and restores them, and
// the working directory, afterwards.
class Environment {
public:
    Environment() : cwd_(fs::current_path()) {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copied at once, since a later setenv may invalidate the pointer. An unset variable
            // is kept apart from an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            // saved_ has no names of its own: entry i belongs to kVariables[i].
            Set(kVariables[i], saved_[i]);
        }
        fs::current_path(cwd_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    fs::path cwd_;
    std::vector<std::optional<std::string>> saved_;
};

TEST(UserDataFolder, FollowsTheSettingThenXdgThenHomeAndCreatesTheFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> setting, xdg, home;  // below the temp folder
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"setting wins", "custom/dir", "xdg", "home", "custom/dir"},
        {"xdg next", std::nullopt, "xdg", "home", "xdg/catrun"},
        {"empty setting ignored", "", "xdg", "home", "xdg/catrun"},
        {"home last", std::nullopt, std::nullopt, "home", "home/.local/share/catrun"},
        {"relative xdg ignored", std::nullopt, "!relative", "home", "home/.local/share/catrun"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "!catrun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        Environment environment;
        fs::current_path(temp.Path());
        // "!" marks a value used as given (relative), others are made absolute in temp.
        auto value = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            // An empty value stays empty; joined to the temp path it would become a usable folder
            // and the "empty setting ignored" case would test nothing.
            if (!v || v->empty()) {
                return v;
            }
            if ((*v)[0] == '!') {
                return v->substr(1);
            }
            return (temp.Path() / *v).string();
        };
        Environment::Set("CATRUN_DATA_DIR", value(c.setting));
        Environment::Set("XDG_DATA_HOME", value(c.xdg));
        Environment::Set("HOME", value(c.home));
        LogCapture log;

        const fs::path folder = UserDataFolder();
        EXPECT_EQ(folder, fs::path(*value(c.expected)));
        // Joining with an absolute path yields that path alone, while the relative "catrun" lands
        // in temp, the current directory. One check thus serves both kinds.
        EXPECT_TRUE(fs::is_directory(temp.Path() / folder));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        // Only the last case has no home, and only there is a warning due; skipping an empty
        // setting or a relative xdg stays silent.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.home ? 0u : 1u);
    }
}

TEST(UserDataFolder, AFolderThatCannotBeCreatedIsLoggedAndStillReturned) {
    TempFolder temp;
    Environment environment;
    // A plain file as the parent makes creating "data" below it fail whatever the user's
    // permissions.
    TempFolder::WriteFile(temp / "file", "in the way");
    const fs::path wanted = temp / "file" / "data";
    Environment::Set("CATRUN_DATA_DIR", wanted.string());
    LogCapture log;

    EXPECT_EQ(UserDataFolder(), wanted);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(wanted.string()), std::string::npos);
}

}  // namespace
}  // namespace platform
