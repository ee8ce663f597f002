#pragma once
// What the process may do with a data file and its folder, asked of the system for the
// effective user (so it holds under a changed effective user too). Used before a store
// touches a file, so a file the player cannot read or write is left as it is rather than
// taken for a damaged one.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Why an existing `file` cannot be both read and written ("permission denied for
// reading", "read-only"), or nullopt when it can (or does not exist).
std::optional<std::string> FilePermissionProblem(const std::filesystem::path& file);

// Why no file can be created in `folder` (the journal beside a store), or nullopt.
std::optional<std::string> FolderPermissionProblem(const std::filesystem::path& folder);

}  // namespace platform
