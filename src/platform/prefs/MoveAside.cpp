#include "platform/prefs/MoveAside.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 3> kSideFiles = {"-wal", "-shm", "-journal"};
// Far more than a player will ever collect; only bounds the search.
constexpr int kMaxAttempts = 10000;

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A name is free only when neither it nor any of its side files exist.
bool IsTaken(const std::string& base) {
    if (Exists(base)) {
        return true;
    }
    for (std::string_view suffix : kSideFiles) {
        if (Exists(base + std::string(suffix))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
    std::string target = base;
    for (int n = 2; IsTaken(target); ++n) {
        if (n > kMaxAttempts) {
            error = "no free name to move it to";
            return std::nullopt;
        }
        target = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : kSideFiles) {
        const std::string side = file.string() + std::string(suffix);
        // Best effort: the database itself is safe already. A side file that cannot follow
        // (same folder, so it hardly happens) would be dropped by SQLite later.
        if (Exists(side)) {
            fs::rename(side, target + std::string(suffix), ec);
        }
    }
    return fs::path(target);
}

}  // namespace platform
