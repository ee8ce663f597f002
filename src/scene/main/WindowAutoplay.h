#pragma once
// The main window played by the headless runner's scripted player instead of a person, so
// the window's cost can be measured through a whole scripted run: it taps through the menu,
// runs and steers as in the headless runner, only on the real clock. With the hit filter on,
// the hit flash's channel split is held on every frame (the filter's worst case).

#include <memory>

#include "platform/input/ScriptedInput.h"

namespace platform {
class Scene;
}

namespace game::scene {

struct MainScene;

class WindowAutoplay {
public:
    // Adds the scripted player (and the filter) to the built main scene, which must
    // outlive this.
    WindowAutoplay(platform::Scene& scene, const MainScene& main, bool hitFilter);
    WindowAutoplay(const WindowAutoplay&) = delete;
    WindowAutoplay& operator=(const WindowAutoplay&) = delete;

    // What the game reads instead of the window's input.
    platform::InputDevice& Input() { return input_; }

private:
    platform::ScriptedInput input_;
};

}  // namespace game::scene
