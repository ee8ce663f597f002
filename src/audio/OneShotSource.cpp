/*
 * Holds preload names until the component starts, has the sound manager load them then, and sends
 * each play request down the pausable or the UI route.
 */
#include "audio/OneShotSource.h"

#include "audio/SoundManager.h"

namespace game {

void OneShotSource::PlayOneShot(std::string_view clip) {
    ++played;
    if (pausable)
        SoundManager::PlaySound(clip);
    else
        SoundManager::PlaySoundUI(clip);
}

void OneShotSource::Preload(const std::vector<std::string>& clips) {
    preload.insert(preload.end(), clips.begin(), clips.end());
}

void OneShotSource::OnStart() {
    for (const std::string& clip : preload)
        SoundManager::LoadSound(clip);
    preload.clear();
}

}  // namespace game
