#pragma once
// Moving a damaged data file out of the way without losing it.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time) in the same folder, adding
// "-2", "-3"... when that name is taken, so no earlier moved-aside file is ever overwritten.
// SQLite side files ("-wal", "-shm", "-journal") that exist go along under the new name, so
// the moved copy still opens with everything it had. Returns the new path, or nullopt with
// `error` set when the file itself could not be renamed (then nothing was moved).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace platform
