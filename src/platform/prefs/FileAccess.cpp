/*
 * Probes permissions by really opening the file, or by an access check on the folder, and turns
 * only permission errors into a message; other failures, such as a missing file, give nullopt.
 */
#include "platform/prefs/FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool IsPermission(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Opens and closes at once; the errno of a failed open, 0 on success.
int TryOpen(const std::filesystem::path& file, int flags) {
    // Without O_CREAT or O_TRUNC the probe neither creates the file nor changes its contents.
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

}  // namespace

std::optional<std::string> FilePermissionProblem(const std::filesystem::path& file) {
    // Reading is tried first, since an unreadable file would fail the read-write open too and be
    // reported as read-only.
    if (const int e = TryOpen(file, O_RDONLY); IsPermission(e))
        return std::string("permission denied for reading (") + std::strerror(e) + ")";
    if (const int e = TryOpen(file, O_RDWR); IsPermission(e))
        return std::string("the file is read-only (") + std::strerror(e) + ")";
    return std::nullopt;
}

std::optional<std::string> FolderPermissionProblem(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current directory.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && IsPermission(errno))
        return std::string("the folder is read-only (") + std::strerror(errno) + ")";
    return std::nullopt;
}

}  // namespace platform
