/*
 * Keeps the player's settings in step with the preferences store and the mixer: Initialize reads
 * and applies them, and each setter updates the field, then saves it at once.
 */
#include "core/GameSettings.h"

#include "audio/SoundManager.h"
#include "platform/prefs/Preferences.h"

namespace game {

using platform::Preferences;

void GameSettings::Initialize() {
    // Music and sound are on when nothing is stored, reduced flashing is off; a stored value other
    // than 1 counts as off.
    music = Preferences::GetInt("music", 1) == 1;
    sound = Preferences::GetInt("sound", 1) == 1;
    reducedFlashing = Preferences::GetInt("reducedFlashing", 0) == 1;
    // The mixer starts as the player left it, not only the settings screen.
    ApplyMusic(music);
    ApplySounds(sound);
}

void GameSettings::SetMusic(bool value) {
    music = value;
    Preferences::SetInt("music", value ? 1 : 0);
    Preferences::Flush();
    ApplyMusic(value);
}

void GameSettings::SetSound(bool value) {
    sound = value;
    Preferences::SetInt("sound", value ? 1 : 0);
    Preferences::Flush();
    ApplySounds(value);
}

void GameSettings::SetReducedFlashing(bool value) {
    reducedFlashing = value;
    Preferences::SetInt("reducedFlashing", value ? 1 : 0);
    Preferences::Flush();
}

void GameSettings::ApplyMusic(bool value) {
    // The mixer takes the opposite sense: music on means muted false.
    SoundManager::SetMusicMuted(!value);
}
void GameSettings::ApplySounds(bool value) {
    SoundManager::SetSoundMuted(!value);
}

}  // namespace game
