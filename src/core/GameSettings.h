#pragma once
// The music and sound switches of the settings screen, kept in the preferences store under
// "music" and "sound" (1 on, 0 off; on when nothing is stored). Initialize() runs once at
// start-up, before the settings screen or the sound manager reads them.
//
// Beside them the comfort switch "reducedFlashing" (1 on, 0 off; off when nothing is
// stored) for players sensitive to flashes: no chromatic flash on a hit, a calmer blink and
// no shaking. The effects read it whenever they run, so a change shows at the next hit.

namespace game {

class GameSettings {
public:
    static void Initialize();

    static bool Music() { return music; }
    static void SetMusic(bool value);  // stores, saves, and mutes or unmutes the music
    static bool Sound() { return sound; }
    static void SetSound(bool value);
    static bool ReducedFlashing() { return reducedFlashing; }
    static void SetReducedFlashing(bool value);  // stores and saves

private:
    static void ApplyMusic(bool value);
    static void ApplySounds(bool value);

    static inline bool music = true;
    static inline bool sound = true;
    static inline bool reducedFlashing = false;
};

}  // namespace game
