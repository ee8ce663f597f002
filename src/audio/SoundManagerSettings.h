#pragma once
// The player's sound settings (volumes, mutes, music pitch) and the sound designer's
// corrections, kept in the preferences store under "SM_MusicVolume", "SM_SoundVolume",
// "SM_MusicPitch" (floats) and "SM_MusicMute", "SM_SoundMute" (ints, 1 = muted).
// Every setter saves all five keys and flushes the store.
//
// The stored values are outside input: a volume is kept within 0..1 and the pitch within
// kMinMusicPitch..kMaxMusicPitch, and a value that is not a number reads as the default.
//
// The asset part (auto pause, corrections, fade time, mixer groups, the two music sets) is
// the game's: the scene hands the sound manager its asset with SetResource before the
// manager is made; without one the manager warns and uses these defaults.

#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerGroupId.h"

namespace platform {
class AudioMixer;
}

namespace game {

class SoundManagerSettings {
public:
    bool AutoPause = true;
    float MusicVolumeCorrection = 1.0f;
    float SoundVolumeCorrection = 1.0f;
    float MusicFadeTime = 2.0f;
    std::optional<platform::MixerGroupId> MusicAudioMixerGroup;
    std::optional<platform::MixerGroupId> SoundAudioMixerGroup;
    std::vector<platform::AudioClipPtr> PreloadedLoadedIntroClips;
    std::vector<platform::AudioClipPtr> PreloadedLoadedGameplayClips;

    // Pitch 0 would stop the music and divide the mixer's pitch bend by zero.
    static constexpr float kMinMusicPitch = 0.5f;
    static constexpr float kMaxMusicPitch = 2.0f;
    static float SaneVolume(float v);
    static float SanePitch(float p);

    // The game's two mixer groups on a mixer, "Music" (exposing "MusicVolume" and
    // "pitchBend") and "Sounds" (exposing "SoundsVolume"), found or made, and set as this
    // asset's outputs.
    void UseMixerGroups(platform::AudioMixer& mixer);

    // The asset loaded from "SoundManagerSettings": what the scene set, or none.
    static const SoundManagerSettings* Resource();
    static void SetResource(std::optional<SoundManagerSettings> asset);

    // Reads the five keys: volumes and pitch default to 1; a mute flag is set only when the
    // stored value is exactly 1.
    void LoadSettings();
    void SaveSettings();

    void SetMusicVolume(float v);
    void SetMusicPitch(float p);
    void SetSoundVolume(float v);
    void SetMusicMuted(bool m);
    void SetSoundMuted(bool m);

    float GetMusicVolume() const { return _volumeMusic; }
    float GetMusicPitch() const { return _pitchMusic; }
    float GetSoundVolume() const { return _volumeSound; }
    bool GetMusicMuted() const { return _mutedMusic; }
    bool GetSoundMuted() const { return _mutedSound; }
    float GetMusicVolumeCorrected() const { return _volumeMusic * MusicVolumeCorrection; }
    float GetSoundVolumeCorrected() const { return _volumeSound * SoundVolumeCorrection; }

private:
    float _volumeMusic = 1.0f;
    float _volumeSound = 1.0f;
    bool _mutedMusic = false;
    bool _mutedSound = false;
    float _pitchMusic = 1.0f;
};

}  // namespace game
