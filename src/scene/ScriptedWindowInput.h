#pragma once
// The input of a window that a script plays: the game reads the scripted device, while the
// window's own device is still polled every frame, so closing, focus and the fullscreen
// keys work as in a played window.

#include "platform/input/InputDevice.h"

namespace game {

class ScriptedWindowInput final : public platform::InputDevice {
public:
    // Keeps references to both, which must outlive it.
    ScriptedWindowInput(platform::InputDevice& window, platform::InputDevice& script)
        : window_(window), script_(script) {}

    void Poll() override;
    std::span<const platform::Touch> Touches() const override { return script_.Touches(); }
    bool PointerHeld() const override { return script_.PointerHeld(); }
    bool PointerPressedThisFrame() const override { return script_.PointerPressedThisFrame(); }
    bool PointerReleasedThisFrame() const override { return script_.PointerReleasedThisFrame(); }
    platform::Vec2 PointerPosition() const override { return script_.PointerPosition(); }
    bool KeyHeld(platform::Key key) const override { return script_.KeyHeld(key); }
    bool KeyPressedThisFrame(platform::Key key) const override {
        return script_.KeyPressedThisFrame(key);
    }
    bool AnyKeyPressedThisFrame() const override { return script_.AnyKeyPressedThisFrame(); }
    platform::ScreenSize Screen() const override { return script_.Screen(); }

private:
    platform::InputDevice& window_;
    platform::InputDevice& script_;
};

}  // namespace game
