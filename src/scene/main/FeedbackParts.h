#pragma once
// The feedback parts as the main scene wires them: the rainbow trail behind the cat (the
// running effect "rainbow_run": a band of stripes fading out below the cat, with glints
// that scroll with the world and jump back up), the footprints' item ("footsteps_run"), the
// calm blink of reduced flashing, the trail's hook into the running state, and the
// reduced-flashing switch of the settings window.

namespace platform {
class GameObject;
}

namespace game {
class CatController;
class SettingsUI;
}  // namespace game

namespace game::scene {

struct MainScene;

inline constexpr const char* kRainbowItem = "rainbow_run";
inline constexpr const char* kFootstepsItem = "footsteps_run";

// On the cat built by the main scene, while it is still inactive: its health parts, door
// trigger and the progress items must be in place.
void AddFeedbackParts(platform::GameObject& catObject, CatController& cat, MainScene& out);

// Once the run screens exist: the running state shows the trail at every run's start.
void ConnectFeedbackParts(MainScene& out);

// The third row of the settings window, under music and sound (the window makes room).
void AddReducedFlashingSwitch(platform::GameObject& settingsWindow, SettingsUI& settings);

}  // namespace game::scene
