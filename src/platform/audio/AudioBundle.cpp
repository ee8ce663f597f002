/*
 * Lists a folder's WAV files once and afterwards loads clips by looking their names up in that
 * listing. Open turns a resource path into a folder and hands over to OpenFolder, which builds the
 * map that the other methods read. The loading itself is left to the AudioClipLoader passed in.
 */
#include "platform/audio/AudioBundle.h"

#include <system_error>

#include "platform/audio/AudioAssetPath.h"
#include "platform/log/Log.h"

namespace platform {
namespace fs = std::filesystem;

std::shared_ptr<AudioBundle> AudioBundle::OpenFolder(const fs::path& folder) {
    // Ordered by name, which is what makes ClipNames sorted; std::less<> allows lookups by
    // string_view without building a string.
    std::map<std::string, fs::path, std::less<>> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code typeEc;
        // The separate typeEc means that an entry whose type cannot be read is skipped without
        // ending the listing.
        if (p.extension() == ".wav" && it->is_regular_file(typeEc))
            files.emplace(p.stem().string(), p);
    }
    // Also reached when increment fails halfway, so a partial listing is dropped rather than
    // passed off as the whole bundle.
    if (ec) {
        Log::Error("Cannot open sound bundle " + folder.string() + ": " + ec.message());
        return nullptr;
    }
    return std::shared_ptr<AudioBundle>(
        new AudioBundle(folder.filename().string(), std::move(files)));
}

std::shared_ptr<AudioBundle> AudioBundle::Open(std::string_view resourceFolder) {
    std::string whyNot;
    // The empty extension keeps Resolve from adding ".wav" to the folder's name.
    const fs::path folder =
        AudioAssetPath::Resolve(AudioAssetPath::AssetsRoot(), resourceFolder, whyNot, "");
    if (folder.empty()) {
        Log::Error("Cannot open sound bundle '" + AudioAssetPath::Printable(resourceFolder) +
                   "': " + whyNot);
        return nullptr;
    }
    return OpenFolder(folder);
}

bool AudioBundle::Contains(std::string_view clipName) const {
    return files_.find(clipName) != files_.end();
}

std::vector<std::string> AudioBundle::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(files_.size());
    for (const auto& [name, file] : files_)
        names.push_back(name);
    return names;
}

std::string AudioBundle::What(std::string_view clipName) const {
    return name_ + "/" + AudioAssetPath::Printable(clipName);
}

AudioClipPtr AudioBundle::LoadClip(std::string_view clipName, AudioClipLoader& loader) const {
    const auto it = files_.find(clipName);
    if (it == files_.end()) {
        Log::Error("Cannot load sound '" + What(clipName) + "': the bundle has no such clip");
        return nullptr;
    }
    // The path comes from the listing; the requested name serves only as the label.
    return loader.LoadFile(it->second, What(clipName));
}

std::shared_ptr<const AudioLoadRequest> AudioBundle::LoadClipAsync(
    std::string_view clipName, AudioClipLoader::Completion onDone, AudioClipLoader& loader) const {
    const auto it = files_.find(clipName);
    // An unknown name goes through the loader too, so its completion arrives by the same route as
    // other results.
    if (it == files_.end())
        return loader.FailLater(What(clipName), "the bundle has no such clip", std::move(onDone));
    return loader.LoadFileAsync(it->second, What(clipName), std::move(onDone));
}

}  // namespace platform
