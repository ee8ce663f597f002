#pragma once
// A named collection of clips that the game loads by clip name: a folder of WAV files,
// listed once when the bundle is opened. Only the names in that listing load, so a clip name
// from content data can never reach outside the folder.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipLoader.h"

namespace platform {

class AudioBundle {
public:
    // Lists the ".wav" files directly in the folder; the clip names are their names without
    // the extension. Null, with the error logged, when the folder cannot be listed. The
    // bundle's name is the folder's.
    static std::shared_ptr<AudioBundle> OpenFolder(const std::filesystem::path& folder);
    // A folder under the assets folder, named by resource path ("SoundManager/Sounds").
    static std::shared_ptr<AudioBundle> Open(std::string_view resourceFolder);

    const std::string& Name() const { return name_; }
    bool Contains(std::string_view clipName) const;
    // Clip names, sorted.
    std::vector<std::string> ClipNames() const;

    // Loads a clip now through the loader; null with an error naming the bundle and the clip
    // when the bundle has no such clip or its file is broken.
    AudioClipPtr LoadClip(std::string_view clipName,
                          AudioClipLoader& loader = AudioClipLoader::Main()) const;
    // In the background, with the loader's rules; an unknown name completes with its error
    // at the loader's next delivery.
    std::shared_ptr<const AudioLoadRequest> LoadClipAsync(
        std::string_view clipName, AudioClipLoader::Completion onDone = {},
        AudioClipLoader& loader = AudioClipLoader::Main()) const;

private:
    AudioBundle(std::string name, std::map<std::string, std::filesystem::path, std::less<>> files)
        : name_(std::move(name)), files_(std::move(files)) {}

    std::string What(std::string_view clipName) const;

    std::string name_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
};

}  // namespace platform
