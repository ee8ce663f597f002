#pragma once
// The game's sound in the main scene: the settings asset (the mixer groups "Music" and
// "Sounds" with their exposed parameters, the intro and gameplay music sets), the sound
// manager, the audio listener with the global mute on the camera, the sound sources of the
// cat (its direction switch) and of the game-over screen (the coin count), and the
// press-and-click of the run screens' buttons.

namespace platform {
class Scene;
}

namespace game::scene {

struct MainScene;

// The music sets, by clip name under "Music/".
inline constexpr const char* kIntroTracks[] = {"intro_lounge", "intro_garden"};
inline constexpr const char* kGameplayTracks[] = {"game_chase", "game_zoomies", "game_hallway"};

void BuildSound(platform::Scene& scene, MainScene& main);

}  // namespace game::scene
