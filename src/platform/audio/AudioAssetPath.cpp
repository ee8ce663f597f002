#include "platform/audio/AudioAssetPath.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder() {
    fs::path folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

fs::path AudioAssetPath::AssetsRoot() {
    if (const char* env = std::getenv("CATRUN_ASSETS_DIR"); env && *env)
        return fs::path(env);
    const fs::path nextToExe = ExecutableFolder() / "assets";
    if (IsDirectory(nextToExe))
        return nextToExe;
#ifdef CATRUN_SOURCE_ASSETS_DIR
    if (const fs::path source = CATRUN_SOURCE_ASSETS_DIR; IsDirectory(source))
        return source;
#endif
    return nextToExe;
}

fs::path AudioAssetPath::Resolve(const fs::path& root, std::string_view resourcePath,
                                 std::string& whyNot, std::string_view extension) {
    if (resourcePath.empty()) {
        whyNot = "empty resource path";
        return {};
    }
    if (resourcePath.front() == '/') {
        whyNot = "absolute resource path";
        return {};
    }
    fs::path file = root;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        const std::size_t slash = resourcePath.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? resourcePath.size() : slash;
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            whyNot = "resource path leaves its folder";
            return {};
        }
        for (const char c : part) {
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') {
                whyNot = "resource path holds a control character or backslash";
                return {};
            }
        }
        file /= fs::path(std::string(part));
        start = end + 1;
    }
    if (!extension.empty() && file.extension() != extension)
        file += std::string(extension);
    return file;
}

std::string AudioAssetPath::Printable(std::string_view resourcePath) {
    std::string text(resourcePath);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return text;
}

}  // namespace platform
