#pragma once
// The state the game reads from a real device, built from that device's events: the
// translation rules of the SDL input, kept apart from SDL so they can be tested. Events
// come in logical pixels (origin bottom-left, y up) and show up at the next Commit().
//
// Touches: each contact (a finger, the left mouse button while held, an arrow key) gets
// the lowest free finger id, so the mouse, or the first finger, is touch 0. A contact is
// Began in the frame it went down, Moved or Stationary while held, Ended once in the frame
// it went up (a contact that went down and up between two frames is reported once, Ended).
// Touches are listed by finger id.
//
// Arrow keys: the left arrow is a touch at 25 % of the width, the right arrow one at 75 %,
// both at half the height. Only the arrow pressed last is down: pressing the other one ends
// the first, and letting go of it brings back the one still held.
//
// The primary pointer is the mouse's left button or a finger, whichever went down while the
// pointer was free, and stays with it until it goes up (a finger that comes down while the
// pointer is held is a touch only); its position follows it, and where it was let go or
// where the mouse hovers when nothing is held. Arrow keys are not the pointer.
//
// Any key: a named or other key, a mouse button or a finger that went down this frame.
//
// CancelAll (focus lost): every held contact ends as Canceled and every key is let go;
// the pointer lets go without a release, so switching windows clicks nothing.
//
// Typed text is gathered between frames and shown for one frame.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"

namespace platform {

class InputState {
public:
    explicit InputState(ScreenSize screen = {}) : screen_(screen) {}

    void SetScreen(ScreenSize screen) { screen_ = screen; }
    ScreenSize Screen() const { return screen_; }

    // Device events (key repeats must be filtered out by the caller).
    void OnKey(Key key, bool down);
    void OnOtherKeyDown() { anyKeySince_ = true; }
    void OnTextTyped(std::string_view utf8) { typedSince_.append(utf8); }
    // primary: the left button (the others only count as "any key").
    void OnMouseButton(bool primary, bool down, Vec2 position);
    void OnMouseMove(Vec2 position);
    void OnFingerDown(std::int64_t finger, Vec2 position);
    void OnFingerMove(std::int64_t finger, Vec2 position);
    void OnFingerUp(std::int64_t finger, Vec2 position);
    void CancelAll();

    // Takes everything since the previous Commit into this frame's state.
    void Commit();

    std::span<const Touch> Touches() const { return touches_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressedThisFrame() const { return pointerPressed_; }
    bool PointerReleasedThisFrame() const { return pointerReleased_; }
    Vec2 PointerPosition() const { return pointerPosition_; }
    bool KeyHeld(Key key) const { return held_[Index(key)]; }
    bool KeyPressedThisFrame(Key key) const { return pressed_[Index(key)]; }
    bool AnyKeyPressedThisFrame() const { return anyKey_; }
    std::string_view TypedText() const { return typed_; }

private:
    enum class Source { Mouse, Finger, LeftArrow, RightArrow };
    struct Contact {
        Source source = Source::Mouse;
        std::int64_t finger = 0;  // the device's id, for fingers
        int id = 0;               // the finger id the game sees
        Vec2 position;
        bool down = true;
        bool began = true;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool primary = false;
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    Contact* Held(Source source, std::int64_t finger = 0);
    void Begin(Source source, std::int64_t finger, Vec2 position, bool mayBePrimary);
    void End(Contact& contact);
    void Move(Contact& contact, Vec2 position);
    Vec2 ArrowPoint(Source arrow) const;

    ScreenSize screen_;
    std::vector<Contact> contacts_;  // held ones, and ended ones not yet reported
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> pressedSince_{};
    bool anyKeySince_ = false;
    bool primaryPressedSince_ = false;
    bool primaryReleasedSince_ = false;
    Vec2 hover_;
    std::string typedSince_;

    std::vector<Touch> touches_;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    bool anyKey_ = false;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    Vec2 pointerPosition_;
    std::string typed_;
};

}  // namespace platform
