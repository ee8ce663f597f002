#pragma once
// The tutorial's part of the screens: the two mode buttons on the main page (easy and
// competitive, the competitive one locked under a cover until the tutorial is passed, with
// its highlight animator), the hints (on the main page how the modes work; over the run
// which half of the screen turns the cat which way and what to avoid), and the Tutorial
// itself on the game controller's object, which shows and hides them.

namespace platform {
class GameObject;
}

namespace game::scene {

struct MainScene;

namespace screens {

// Rooms to pass in the easy mode, and its speed factor.
inline constexpr float kTutorialMinTime = 5.0f;
inline constexpr float kTutorialSpeed = 0.7f;

// `mainPage` is the menu's main page, `playingScreen` the in-run display; the controller
// and the analytics proxy of `out` must be built. Sets out.tutorial.
void BuildTutorialScreens(MainScene& out, platform::GameObject& mainPage,
                          platform::GameObject& playingScreen);

}  // namespace screens
}  // namespace game::scene
