#include "audio/OneShotSource.h"

#include "audio/SoundManager.h"

namespace game {

void OneShotSource::PlayOneShot(std::string_view clip) {
    if (pausable)
        SoundManager::PlaySound(clip);
    else
        SoundManager::PlaySoundUI(clip);
}

}  // namespace game
