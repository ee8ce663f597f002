/*
 * Passes each call from the scene's controls straight to the static operations of SoundManager and
 * keeps no state of its own.
 */
#include "audio/SoundManagerComponent.h"

#include "audio/SoundManager.h"

namespace game {

void SoundManagerComponent::PlaySound(std::string_view name) {
    SoundManager::PlaySound(name);
}
void SoundManagerComponent::PlaySoundNotPausable(std::string_view name) {
    SoundManager::PlaySoundUI(name);
}
void SoundManagerComponent::ChangeSoundVolume(float v) {
    SoundManager::SetSoundVolume(v);
}
void SoundManagerComponent::ChangeMusicVolume(float v) {
    SoundManager::SetMusicVolume(v);
}
void SoundManagerComponent::ChangeMusicPitch(float p) {
    SoundManager::SetMusicPitch(p);
}
// The flag is read back from the settings at each press, so the toggle stays right when other code
// has changed the mute.
void SoundManagerComponent::ToggleMusicMuted() {
    SoundManager::SetMusicMuted(!SoundManager::GetMusicMuted());
}
void SoundManagerComponent::ToggleSoundMuted() {
    SoundManager::SetSoundMuted(!SoundManager::GetSoundMuted());
}

}  // namespace game
