#pragma once
// The game's static sound and music facade. So far it owns the player's sound settings;
// music scheduling, one-shot sounds and the mixer groups join it with the audio mixer, and
// applying a mute to the mixer is done there.

#include "audio/SoundManagerSettings.h"
#include "audio/SoundtrackType.h"

namespace game {

class SoundManager {
public:
    // The settings in use, loaded from the preferences store on first use.
    static SoundManagerSettings& GetSettings();

    static void SetMusicMuted(bool muted) { GetSettings().SetMusicMuted(muted); }
    static void SetSoundMuted(bool muted) { GetSettings().SetSoundMuted(muted); }
    static bool GetMusicMuted() { return GetSettings().GetMusicMuted(); }
    static bool GetSoundMuted() { return GetSettings().GetSoundMuted(); }

    // Which set the next scheduled track is taken from; the present track plays on.
    static void QueueNextMusic(SoundtrackType type) { nextSoundtrackType = type; }
    static SoundtrackType NextSoundtrackType() { return nextSoundtrackType; }

    // Forgets the loaded settings (tests; a new store was installed).
    static void ResetForTesting();

private:
    static inline SoundtrackType nextSoundtrackType = SoundtrackType::INTRO;
};

}  // namespace game
