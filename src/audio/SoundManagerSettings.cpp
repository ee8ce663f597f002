/*
 * Keeps five player values in step with the preferences store, and one optional asset object for
 * the whole process. Numbers go through SaneVolume or SanePitch both when they are read from the
 * store and when they are set. LoadSettings has to run before the first setter: a setter writes
 * all five values from memory, so on a fresh object it would overwrite the other four stored ones
 * with defaults.
 */
#include "audio/SoundManagerSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/prefs/Preferences.h"

namespace game {

using platform::Preferences;

namespace {
std::optional<SoundManagerSettings>& Asset() {
    static std::optional<SoundManagerSettings> asset;
    return asset;
}
}  // namespace

// The finite test comes first because clamp lets NaN through: its comparisons are all false. Thus
// 1.7 gives 1 and -0.2 gives 0, while NaN and both infinities give 1.
float SoundManagerSettings::SaneVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

float SoundManagerSettings::SanePitch(float p) {
    return std::isfinite(p) ? std::clamp(p, kMinMusicPitch, kMaxMusicPitch) : 1.0f;
}

// Points into the stored asset itself, so the pointer must not be used after SetResource has
// emptied it.
const SoundManagerSettings* SoundManagerSettings::Resource() {
    return Asset() ? &*Asset() : nullptr;
}

void SoundManagerSettings::SetResource(std::optional<SoundManagerSettings> asset) {
    Asset() = std::move(asset);
}

void SoundManagerSettings::UseMixerGroups(platform::AudioMixer& mixer) {
    const auto group = [&mixer](std::string_view name) {
        auto id = mixer.FindGroup(name);
        return id ? id : mixer.AddGroup(name);
    };
    MusicAudioMixerGroup = group("Music");
    SoundAudioMixerGroup = group("Sounds");
    const auto expose = [&mixer](std::string_view name, std::optional<platform::MixerGroupId> id,
                                 platform::MixerParameter what) {
        // A parameter that already reads back a value is left alone, so a second call on the same
        // mixer exposes nothing twice.
        if (id && !mixer.GetFloat(name))
            mixer.ExposeParameter(name, *id, what);
    };
    expose("MusicVolume", MusicAudioMixerGroup, platform::MixerParameter::VolumeDb);
    expose("pitchBend", MusicAudioMixerGroup, platform::MixerParameter::Pitch);
    expose("SoundsVolume", SoundAudioMixerGroup, platform::MixerParameter::VolumeDb);
}

void SoundManagerSettings::LoadSettings() {
    _volumeMusic = SaneVolume(Preferences::GetFloat("SM_MusicVolume", 1.0f));
    _volumeSound = SaneVolume(Preferences::GetFloat("SM_SoundVolume", 1.0f));
    _pitchMusic = SanePitch(Preferences::GetFloat("SM_MusicPitch", 1.0f));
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
    _volumeMusic = SaneVolume(v);
    SaveSettings();
}

void SoundManagerSettings::SetMusicPitch(float p) {
    _pitchMusic = SanePitch(p);
    SaveSettings();
}

void SoundManagerSettings::SetSoundVolume(float v) {
    _volumeSound = SaneVolume(v);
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
