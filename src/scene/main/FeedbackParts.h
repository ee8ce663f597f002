#pragma once
// The feedback parts as the main scene wires them: the rainbow trail behind the cat (the
// running effect "rainbow_run": a band of stripes fading out below the cat, with glints
// that scroll with the world and jump back up), the footprints' item ("footsteps_run"), the
// calm blink of reduced flashing, the trail's hook into the running state, and the
// reduced-flashing switch of the settings window.

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace game {
class CatController;
class Rainbow;
class SettingsUI;
}  // namespace game

namespace game::scene {

struct MainScene;

inline constexpr const char* kRainbowItem = "rainbow_run";
inline constexpr const char* kFootstepsItem = "footsteps_run";

// How long the rainbow trail is: the run's reaches about to the bottom of the screen, the
// store preview's stays near its cat and goes without the glints (two tiles of them stream
// down with the world, far longer than its band).
struct RainbowTrailShape {
    float bandLength = 0.0f;
    float tailLength = 0.0f;
    bool glints = true;
};

// A rainbow trail under `parent` (the scene's top when null) that follows the cat's turning
// part and draws over `shadow` (when there is one): the run's trail and the store preview's
// are both made here. It follows no item yet and starts hidden.
Rainbow& BuildRainbowTrail(platform::GameObject& catObject, platform::GameObject& turning,
                           platform::GameObject* parent, platform::SpriteRenderer* shadow,
                           const RainbowTrailShape& shape);

// On the cat built by the main scene, while it is still inactive: its health parts, door
// trigger and the progress items must be in place.
void AddFeedbackParts(platform::GameObject& catObject, CatController& cat, MainScene& out);

// Once the run screens exist: the running state shows the trail at every run's start.
void ConnectFeedbackParts(MainScene& out);

// The third row of the settings window, under music and sound (the window makes room).
void AddReducedFlashingSwitch(platform::GameObject& settingsWindow, SettingsUI& settings);

}  // namespace game::scene
