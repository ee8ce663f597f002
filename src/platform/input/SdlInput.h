#pragma once
// The input device on SDL: keyboard, mouse and touch screen, read as InputState.h
// describes, with positions in the logical picture's pixels (the window's letterbox taken
// off). Poll() takes every pending SDL event, also the window's: those are handed to the
// window-event handler as WindowEvent values (the game loop turns them into the quit and
// pause notices). F11 and Alt+Enter ask for the fullscreen toggle and are not game keys.
// Needs SDL's video started (an open Window). Main thread only.

#include <functional>

#include "platform/input/InputDevice.h"
#include "platform/input/InputState.h"

namespace platform {

class Window;

enum class WindowEvent {
    CloseRequested,  // the window's close button, the system's quit
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    EnteredBackground,  // phones: the app went to the background / came back
    EnteredForeground,
    FullscreenToggleRequested,
};

class SdlInput final : public InputDevice {
public:
    // Without a window, window points are taken as logical pixels.
    SdlInput(Window* window, ScreenSize logical);

    void SetWindowEventHandler(std::function<void(WindowEvent)> handler) {
        onWindowEvent_ = std::move(handler);
    }

    void Poll() override;
    std::span<const Touch> Touches() const override { return state_.Touches(); }
    bool PointerHeld() const override { return state_.PointerHeld(); }
    bool PointerPressedThisFrame() const override { return state_.PointerPressedThisFrame(); }
    bool PointerReleasedThisFrame() const override { return state_.PointerReleasedThisFrame(); }
    Vec2 PointerPosition() const override { return state_.PointerPosition(); }
    bool KeyHeld(Key key) const override { return state_.KeyHeld(key); }
    bool KeyPressedThisFrame(Key key) const override { return state_.KeyPressedThisFrame(key); }
    bool AnyKeyPressedThisFrame() const override { return state_.AnyKeyPressedThisFrame(); }
    ScreenSize Screen() const override { return state_.Screen(); }
    std::string_view TypedText() const override { return state_.TypedText(); }
    void StartTextEntry() override;
    void StopTextEntry() override;

private:
    Vec2 ToLogical(float windowX, float windowY) const;
    void Raise(WindowEvent event) {
        if (onWindowEvent_)
            onWindowEvent_(event);
    }

    Window* window_;
    InputState state_;
    std::function<void(WindowEvent)> onWindowEvent_;
};

}  // namespace platform
