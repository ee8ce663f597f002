#pragma once
// The music and sound switches of the settings screen, kept in the preferences store under
// "music" and "sound" (1 on, 0 off; on when nothing is stored). Initialize() runs once at
// start-up, before the settings screen or the sound manager reads them.

namespace game {

class GameSettings {
public:
    static void Initialize();

    static bool Music() { return music; }
    static void SetMusic(bool value);  // stores, saves, and mutes or unmutes the music
    static bool Sound() { return sound; }
    static void SetSound(bool value);

private:
    static void ApplyMusic(bool value);
    static void ApplySounds(bool value);

    static inline bool music = true;
    static inline bool sound = true;
};

}  // namespace game
