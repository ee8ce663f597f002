#pragma once
// Where the game keeps the player's data (the preferences file among it).

#include <filesystem>

namespace platform {

// The data folder, created when missing:
// - the CATRUN_DATA_DIR environment variable when set and not empty (lets players, tests
//   and tools point the game elsewhere),
// - else $XDG_DATA_HOME/catrun when that is an absolute path,
// - else $HOME/.local/share/catrun,
// - else (no home at all) a "catrun" folder in the working directory, with a warning.
// A folder that cannot be created is logged as an error and still returned: the stores
// opened in it then run memory-only and say so. Never throws. Android gets its own branch
// here later; callers keep calling this one function.
std::filesystem::path UserDataFolder();

}  // namespace platform
