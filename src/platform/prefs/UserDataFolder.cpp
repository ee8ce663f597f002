/*
 * Picks the player's data folder from the environment, first match wins, then tries to create it.
 * Problems are only logged, so the caller gets a path either way and cannot tell from it whether
 * the folder exists.
 */
#include "platform/prefs/UserDataFolder.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kGameFolder = "catrun";

// The variable's value, or empty when unset.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

fs::path ChooseFolder() {
    // An empty value counts as unset, so it falls through to the next choice.
    if (std::string_view setting = Environment("CATRUN_DATA_DIR"); !setting.empty()) {
        return fs::path(setting);
    }
    // Relative XDG values are invalid by the XDG rules and must be ignored.
    if (fs::path xdg(Environment("XDG_DATA_HOME")); xdg.is_absolute()) {
        return xdg / kGameFolder;
    }
    if (std::string_view home = Environment("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / kGameFolder;
    }
    Log::Warning(
        "User data: neither CATRUN_DATA_DIR, XDG_DATA_HOME nor HOME is set; "
        "keeping data in the working directory");
    return fs::path(kGameFolder);
}

}  // namespace

fs::path UserDataFolder() {
    fs::path folder = ChooseFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // is_directory overwrites ec: if it succeeds but finds something other than a folder, ec is
    // clear and the message falls back to "not a folder".
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("User data: cannot create the folder " + folder.string() + " (" +
                   (ec ? ec.message() : std::string("not a folder")) + ")");
    }
    return folder;
}

}  // namespace platform
