#pragma once
// Start-up of the player's storage on the device. The game's start-up calls Open() once,
// before anything reads or writes the preferences (the profile reads them when the
// GameController is created): it opens the preferences file in the folder, makes it the
// store the whole game uses, and has everything pending flushed when the game is paused, sent
// to the background or quits (Application's pause and quit notices; the window loop turns
// a window close, SIGTERM and the platform's quit event into Application::Quit()).

#include <filesystem>
#include <string_view>

namespace game {

class DeviceStorage {
public:
    static constexpr std::string_view FileName = "prefs.db";

    // Opens FileName in `folder` (normally platform::UserDataFolder()). False when the file
    // cannot be used and the store runs memory-only (the store has logged why): the game
    // still runs, but nothing will be saved. Calling it again replaces the store without
    // flushing the old one.
    static bool Open(const std::filesystem::path& folder);
};

}  // namespace game
