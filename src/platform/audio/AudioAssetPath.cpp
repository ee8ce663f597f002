/*
 * Turns resource paths into file paths under a given root, checking the text part by part without
 * asking the disk whether anything exists.
 */
#include "platform/audio/AudioAssetPath.h"

#include "platform/assets/AssetLoader.h"

namespace platform {
namespace fs = std::filesystem;

fs::path AudioAssetPath::AssetsRoot() {
    return AssetLoader::Current().Root();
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
    // The <= gives a trailing slash its last, empty part: in "Music/" start reaches 6, the length,
    // and the path is refused. "Sounds/click" ends with start at 13, past its length of 12.
    while (start <= resourcePath.size()) {
        const std::size_t slash = resourcePath.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? resourcePath.size() : slash;
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            whyNot = "resource path leaves its folder";
            return {};
        }
        for (const char c : part) {
            // Without the cast, bytes of UTF-8 letters could be negative where char is signed and
            // count as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') {
                whyNot = "resource path holds a control character or backslash";
                return {};
            }
        }
        file /= fs::path(std::string(part));
        start = end + 1;
    }
    // Appends rather than replaces, so "intro.v2" becomes "intro.v2.wav" and "click.wav" stays as
    // it is.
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
