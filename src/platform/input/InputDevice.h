#pragma once
// What the game reads of the player's input, whatever produces it: SDL (touch, mouse,
// keyboard), a script in tests, a bot in the headless runner.
//
// Positions are in pixels with the origin at the bottom-left corner of the screen and y up
// (as the camera's screen conversions expect). "This frame" means since the previous
// Poll(): the frame driver polls once per frame in its input phase.

#include <span>
#include <string_view>

#include "platform/math/Vec2.h"

namespace platform {

// Backspace is read by text entry only; the others by the game.
enum class Key { Space, Escape, F1, F2, F3, Left, Right, Return, Backspace, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct ScreenSize {
    int width = 540;
    int height = 960;
    constexpr bool operator==(const ScreenSize&) const = default;
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Takes in everything that happened since the previous call.
    virtual void Poll() = 0;

    virtual std::span<const Touch> Touches() const = 0;

    // The primary pointer button (left mouse button or the first touch).
    virtual bool PointerHeld() const = 0;
    virtual bool PointerPressedThisFrame() const = 0;
    virtual bool PointerReleasedThisFrame() const = 0;
    virtual Vec2 PointerPosition() const = 0;

    virtual bool KeyHeld(Key key) const = 0;
    virtual bool KeyPressedThisFrame(Key key) const = 0;
    // Any key or pointer button went down this frame.
    virtual bool AnyKeyPressedThisFrame() const = 0;

    virtual ScreenSize Screen() const = 0;

    // Text entry (UI input fields): the UTF-8 text typed this frame, already composed by
    // the system's input method (so no key codes to translate); Key::Backspace erases.
    // Start/Stop tell the device that a field wants text (a phone shows its keyboard).
    // Devices without a keyboard type nothing.
    virtual std::string_view TypedText() const { return {}; }
    virtual void StartTextEntry() {}
    virtual void StopTextEntry() {}
};

}  // namespace platform
