#pragma once
// Where sound files are found. Kept in one place so that it can hand over to the shared
// asset loader once the engine has one.
//
// The assets folder is, in this order: the CATRUN_ASSETS_DIR environment variable when it is
// set and not empty (used as it is, so a wrong setting shows in the error that names the
// missing file); "assets" next to the executable when that folder exists; the source tree's
// "assets" when it exists; else "assets" next to the executable.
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
