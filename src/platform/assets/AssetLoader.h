#pragma once
// The one place the game's content is read from: pictures, sounds, fonts and data files,
// by paths relative to the assets folder ("Fonts/DejaVuSans.ttf", "Sounds/click.wav").
//
// The assets folder is, in this order: the folder named by the environment variable
// CATRUN_ASSETS_DIR when it is set and not empty; "assets" next to the executable;
// "../share/catrun" from the executable's folder (an installed game, prefix/bin and
// prefix/share/catrun) when it holds a "Data" folder; the source tree's "assets" folder of
// a development build. A setting that names no folder is
// logged as an error and the search goes on.
//
// Paths come from data files, so they are checked before use: a path that is empty,
// absolute, has a ".." part, a backslash or a NUL byte is refused, and never reaches the
// file system. Every failure is logged once per call with the path as given and why
// ("Asset \"Sounds/x.wav\": not found in <folder>"), and the call returns nothing; nothing
// here throws.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/render/Image.h"

namespace platform {

class AssetLoader {
public:
    static constexpr std::string_view kRootVariable = "CATRUN_ASSETS_DIR";
    // Files larger than this are refused unread (nothing the game ships comes close).
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    // The loader the game uses; its folder is found (FindRoot) on first use.
    static AssetLoader& Current();

    explicit AssetLoader(std::filesystem::path root) : root_(std::move(root)) {}

    // The assets folder by the rules above; empty (logged) when there is none.
    static std::filesystem::path FindRoot();

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // Whether a path from data may name an asset; `why` says what is wrong with it.
    static bool IsSafeRelativePath(std::string_view path, std::string* why = nullptr);
    // The file's full path, without looking at the disk; nothing (logged) for an unsafe path.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // An existing folder under the assets folder (phrase tables, for instance).
    std::optional<std::filesystem::path> ResolveFolder(std::string_view path) const;
    // Whether the file exists, without logging.
    bool Exists(std::string_view path) const;

    std::optional<std::vector<std::byte>> ReadBytes(std::string_view path) const;
    std::optional<std::string> ReadText(std::string_view path) const;
    // A PNG picture, decoded.
    std::optional<Image> LoadPicture(std::string_view path) const;
    // The file's bytes: the audio mixer decodes sounds, the text renderer opens fonts.
    std::optional<std::vector<std::byte>> LoadSound(std::string_view path) const {
        return ReadBytes(path);
    }
    std::optional<std::vector<std::byte>> LoadFont(std::string_view path) const {
        return ReadBytes(path);
    }
    // A JSON data file, parsed. A failed document's Error() names the file; a refused path
    // gives a document that is not Ok with an empty Error() (the refusal is logged).
    JsonDocument LoadData(std::string_view path) const;

private:
    std::filesystem::path root_;
};

}  // namespace platform
