#include "audio/SoundManagerSettings.h"

#include "platform/prefs/Preferences.h"

namespace game {

using platform::Preferences;

void SoundManagerSettings::LoadSettings() {
    _volumeMusic = Preferences::GetFloat("SM_MusicVolume", 1.0f);
    _volumeSound = Preferences::GetFloat("SM_SoundVolume", 1.0f);
    _pitchMusic = Preferences::GetFloat("SM_MusicPitch", 1.0f);
    _mutedMusic = Preferences::GetInt("SM_MusicMute", 0) == 1;
    _mutedSound = Preferences::GetInt("SM_SoundMute", 0) == 1;
}

void SoundManagerSettings::SaveSettings() {
    Preferences::SetFloat("SM_MusicVolume", _volumeMusic);
    Preferences::SetFloat("SM_SoundVolume", _volumeSound);
    Preferences::SetFloat("SM_MusicPitch", _pitchMusic);
    Preferences::SetInt("SM_MusicMute", _mutedMusic ? 1 : 0);
    Preferences::SetInt("SM_SoundMute", _mutedSound ? 1 : 0);
    Preferences::Flush();
}

void SoundManagerSettings::SetMusicVolume(float v) {
    _volumeMusic = v;
    SaveSettings();
}

void SoundManagerSettings::SetMusicPitch(float p) {
    _pitchMusic = p;
    SaveSettings();
}

void SoundManagerSettings::SetSoundVolume(float v) {
    _volumeSound = v;
    SaveSettings();
}

void SoundManagerSettings::SetMusicMuted(bool m) {
    _mutedMusic = m;
    SaveSettings();
}

void SoundManagerSettings::SetSoundMuted(bool m) {
    _mutedSound = m;
    SaveSettings();
}

}  // namespace game
