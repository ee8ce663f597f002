#pragma once
// Where sound files are found: under the assets folder of the game's asset loader
// (AssetLoader::Current(), which decides it for pictures, fonts and data too), so there is
// one rule for the whole game.
//
// Resource paths are what the game writes ("Sounds/click", "Music/intro1"): relative, '/'
// separated, the ".wav" extension optional. They come from content data, so anything that
// could leave the assets folder (absolute paths, "..", empty parts, control characters) is
// refused.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class AudioAssetPath {
public:
    // AssetLoader::Current().Root(), read at each call (a changed root applies at once).
    static std::filesystem::path AssetsRoot();

    // The file a resource path names under root, or an empty path with the reason in whyNot.
    // The extension is added unless the path already ends with it (none for folders).
    static std::filesystem::path Resolve(const std::filesystem::path& root,
                                         std::string_view resourcePath, std::string& whyNot,
                                         std::string_view extension = ".wav");
    // The resource path fit for a log line: control characters become '?'.
    static std::string Printable(std::string_view resourcePath);
};

}  // namespace platform
