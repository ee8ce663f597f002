#pragma once
// An input device driven by code: tests and the headless runner's bot queue what the
// player does, and it shows up at the next Poll().

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"

namespace platform {

class ScriptedInput final : public InputDevice {
public:
    // Queued for the next Poll().
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Pointer down/up at a pixel position; a pointer down is also touch 0 (Began), held
    // frames report it Stationary (or Moved after MovePointer), and up reports Ended once.
    void PointerDown(Vec2 position);
    void MovePointer(Vec2 position);
    void PointerUp();
    void SetScreen(ScreenSize size) { screen_ = size; }
    // Text typed before the next Poll(), shown by TypedText() for that frame.
    void TypeText(std::string_view text) { queuedText_.append(text); }

    void Poll() override;
    std::span<const Touch> Touches() const override { return touches_; }
    bool PointerHeld() const override { return pointerHeld_; }
    bool PointerPressedThisFrame() const override { return pointerPressed_; }
    bool PointerReleasedThisFrame() const override { return pointerReleased_; }
    Vec2 PointerPosition() const override { return pointerPosition_; }
    bool KeyHeld(Key key) const override { return held_[Index(key)]; }
    bool KeyPressedThisFrame(Key key) const override { return pressed_[Index(key)]; }
    bool AnyKeyPressedThisFrame() const override;
    ScreenSize Screen() const override { return screen_; }
    std::string_view TypedText() const override { return typed_; }
    void StartTextEntry() override { textEntry_ = true; }
    void StopTextEntry() override { textEntry_ = false; }
    // Whether a field asked for text and has not given it up (a phone's keyboard is up).
    bool TextEntryActive() const { return textEntry_; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    enum class PointerEvent { Down, Move, Up };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

    std::array<bool, kKeys> queuedDown_{};
    std::array<bool, kKeys> queuedUp_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::vector<std::pair<PointerEvent, Vec2>> queuedPointer_;
    std::vector<Touch> touches_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool pointerMoved_ = false;
    Vec2 pointerPosition_;
    ScreenSize screen_;
    std::string queuedText_;
    std::string typed_;
    bool textEntry_ = false;
};

}  // namespace platform
