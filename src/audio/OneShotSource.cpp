#include "audio/OneShotSource.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/object/GameObject.h"

namespace game {

void OneShotSource::OnCreate() {
    auto* s = gameObject().GetComponent<platform::AudioSource>();
    if (s == nullptr)
        s = &gameObject().AddComponent<platform::AudioSource>();
    source = s;
}

const platform::AudioClipPtr& OneShotSource::Clip(std::string_view name) {
    const auto it = clips.find(name);
    if (it != clips.end())
        return it->second;
    // A clip that failed is kept as null: it is logged once, not on every hit.
    auto& slot = clips[std::string(name)];
    slot = platform::AudioClipLoader::Main().Load("Sounds/" + std::string(name));
    return slot;
}

void OneShotSource::Preload(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        Clip(n);
}

void OneShotSource::PlayOneShot(std::string_view clip) {
    ++played;
    platform::AudioSource* s = source.Get();
    if (s == nullptr || clip.empty() || SoundManager::GetSoundMuted())
        return;
    if (const platform::AudioClipPtr& c = Clip(clip))
        s->PlayOneShot(c);
}

}  // namespace game
