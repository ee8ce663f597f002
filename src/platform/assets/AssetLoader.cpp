/*
 * Finds the assets folder once, then turns relative paths from data into files under it. Reads
 * pass through Resolve, which checks the path's text before root_ is joined to it, and the
 * picture, text, sound and font loaders all build on ReadBytes. The step that fails does the
 * logging, so callers further up return nothing without logging again.
 */
#include "platform/assets/AssetLoader.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/render/ImageCodec.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

void Fail(std::string_view path, std::string_view why) {
    Log::Error("Asset \"" + std::string(path) + "\": " + std::string(why));
}

bool IsFolder(const fs::path& p) {
    // The error_code form keeps is_directory from throwing; a missing or unreadable path simply
    // counts as no folder.
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

fs::path ExecutableFolder() {
    // SDL knows the executable's folder on every platform we build for, without SDL_Init.
    char* base = SDL_GetBasePath();
    if (base == nullptr)
        return {};
    fs::path folder(base);
    // SDL hands the string over to the caller, so it is freed once the path has its own copy.
    SDL_free(base);
    return folder;
}

}  // namespace

AssetLoader& AssetLoader::Current() {
    static AssetLoader loader(FindRoot());
    return loader;
}

fs::path AssetLoader::FindRoot() {
    // An empty variable counts as unset. The name goes through std::string because getenv needs a
    // terminated string, which a string_view does not promise.
    if (const char* setting = std::getenv(std::string(kRootVariable).c_str());
        setting != nullptr && *setting != '\0') {
        if (IsFolder(setting))
            return fs::path(setting);
        Log::Error(std::string(kRootVariable) + " names no folder: " + setting);
    }
    if (fs::path besideExe = ExecutableFolder() / "assets"; IsFolder(besideExe))
        return besideExe;
    // Installed under a prefix: prefix/bin/catrun reads prefix/share/catrun.
    if (fs::path installed = ExecutableFolder() / ".." / "share" / "catrun";
        IsFolder(installed / "Data"))
        return installed.lexically_normal();
#ifdef CATRUN_SOURCE_ASSETS_DIR
    if (fs::path source(CATRUN_SOURCE_ASSETS_DIR); IsFolder(source))
        return source;
#endif
    Log::Error("Assets: no assets folder found (set " + std::string(kRootVariable) + ")");
    // An empty root is a working state: Resolve refuses each path and Exists answers false until
    // SetRoot names a folder.
    return {};
}

bool AssetLoader::IsSafeRelativePath(std::string_view path, std::string* why) {
    const auto refuse = [why](const char* reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    if (path.empty())
        return refuse("empty path");
    if (path.find('\0') != std::string_view::npos)
        return refuse("path holds a NUL byte");
    if (path.find('\\') != std::string_view::npos)
        return refuse("path holds a backslash (use /)");
    const fs::path p{std::string(path)};
    // On Windows "C:x" has a drive but is not absolute, and "/x" has a root directory but no
    // drive. Joining such a path to root_ would replace some or all of it, so each form is tested.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return refuse("absolute path");
    // Compares whole parts, so "Sounds/../x" is refused while a name such as "a..b.png" passes.
    for (const auto& part : p) {
        if (part == "..")
            return refuse("path leaves the assets folder (..)");
    }
    return true;
}

std::optional<fs::path> AssetLoader::Resolve(std::string_view path) const {
    std::string why;
    if (!IsSafeRelativePath(path, &why)) {
        Fail(path, why);
        return std::nullopt;
    }
    if (root_.empty()) {
        Fail(path, "no assets folder");
        return std::nullopt;
    }
    return root_ / fs::path(std::string(path));
}

std::optional<fs::path> AssetLoader::ResolveFolder(std::string_view path) const {
    auto full = Resolve(path);
    // When Resolve gave nothing it has already logged why, so only a missing folder is reported
    // here.
    if (full && !IsFolder(*full)) {
        Fail(path, "no such folder in " + root_.string());
        return std::nullopt;
    }
    return full;
}

bool AssetLoader::Exists(std::string_view path) const {
    // Repeats Resolve's two checks instead of calling it, because Resolve logs its refusals and
    // this question must stay silent.
    if (!IsSafeRelativePath(path) || root_.empty())
        return false;
    std::error_code ec;
    return fs::is_regular_file(root_ / fs::path(std::string(path)), ec);
}

std::optional<std::vector<std::byte>> AssetLoader::ReadBytes(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*full, ec)) {
        Fail(path, "not found in " + root_.string());
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(*full, ec);
    // Checked before the buffer is allocated, so a huge file costs no memory. The error comes
    // first because the size means nothing when ec is set; a file of exactly kMaxFileBytes still
    // passes.
    if (ec || size > kMaxFileBytes) {
        Fail(path, ec ? "cannot read its size" : "file too large");
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken fails the read, so the caller gets nothing
    // rather than a partly filled buffer. An empty file succeeds with no bytes.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Fail(path, "cannot read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> AssetLoader::ReadText(std::string_view path) const {
    auto bytes = ReadBytes(path);
    if (!bytes)
        return std::nullopt;
    // The length is passed along, so a zero byte inside the file does not cut the text short.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::optional<Image> AssetLoader::LoadPicture(std::string_view path) const {
    const auto bytes = ReadBytes(path);
    if (!bytes)
        return std::nullopt;
    std::string why;
    auto image = ImageCodec::DecodePng(*bytes, &why);
    if (!image)
        Fail(path, why);
    return image;
}

JsonDocument AssetLoader::LoadData(std::string_view path) const {
    const auto full = Resolve(path);
    if (!full)
        return JsonDocument();  // refused and logged
    JsonDocument doc = JsonDocument::ReadFile(*full);
    // The failed document is still returned after logging, so the caller can ask it for the error.
    if (!doc.Ok())
        Fail(path, doc.Error());
    return doc;
}

}  // namespace platform
