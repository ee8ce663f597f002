/*
 * Turns SDL's event queue into one frame of game input. Poll() drains the queue, sending key,
 * text, mouse and finger events to state_ and window and app events to the handler, then commits
 * state_ once. Positions pass through ToLogical() on the way, so state_ deals in logical pixels
 * alone. The handler runs inside the drain, before the commit, so queries made from it still give
 * the previous frame.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "platform/app/Window.h"
#include "platform/render/Letterbox.h"

namespace platform {
namespace {

// Several codes may share one Key, such as both Enter keys. A code with no Key gives nullopt,
// which Poll() still counts as "any key" on the way down.
std::optional<Key> GameKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_F11 ||
           (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

SdlInput::SdlInput(Window* window, ScreenSize logical) : window_(window), state_(logical) {
    // Text is typed only while a field asks for it (on a phone this hides the keyboard).
    SDL_StopTextInput();
}

void SdlInput::StartTextEntry() {
    SDL_StartTextInput();
}

void SdlInput::StopTextEntry() {
    SDL_StopTextInput();
}

Vec2 SdlInput::ToLogical(float x, float y) const {
    const ScreenSize logical = state_.Screen();
    const ScreenSize size = window_ != nullptr ? window_->Size() : logical;
    return Letterbox::WindowToLogical({x, y}, logical, size.width, size.height);
}

void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                Raise(WindowEvent::CloseRequested);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // Contacts and keys are let go before the handler hears of it, since their up
                // events may not arrive once the app is in the background.
                state_.CancelAll();
                Raise(WindowEvent::EnteredBackground);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Raise(WindowEvent::EnteredForeground);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        state_.CancelAll();
                        Raise(WindowEvent::FocusLost);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Raise(WindowEvent::FocusGained);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Raise(WindowEvent::Minimized);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Raise(WindowEvent::Restored);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        // Closing the last window usually makes SDL send SDL_QUIT as well, so the
                        // handler has to cope with CloseRequested coming twice for one click.
                        Raise(WindowEvent::CloseRequested);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // SDL sends further key-down events while a key is held; InputState expects its
                // caller to drop them.
                if (e.key.repeat != 0)
                    break;
                // Tested before GameKey(), which would map the Enter of Alt+Enter to Key::Return.
                // The up event is taken here too but raises nothing, so one press asks for one
                // toggle.
                if (IsFullscreenToggle(e.key)) {
                    if (down)
                        Raise(WindowEvent::FullscreenToggleRequested);
                    break;
                }
                if (const auto key = GameKey(e.key.keysym.sym))
                    state_.OnKey(*key, down);
                else if (down)
                    state_.OnOtherKeyDown();
                break;
            }
            case SDL_TEXTINPUT:
                state_.OnTextTyped(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a finger as a mouse; passing both on would feed one touch in
                // twice, as a finger and as the left button.
                if (e.button.which == SDL_TOUCH_MOUSEID)
                    break;  // a copy of a finger event
                state_.OnMouseButton(
                    e.button.button == SDL_BUTTON_LEFT, e.type == SDL_MOUSEBUTTONDOWN,
                    ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                state_.OnMouseMove(
                    ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are 0..1 across the window.
                const ScreenSize size = window_ != nullptr ? window_->Size() : state_.Screen();
                // Scaled to window points first, as ToLogical() expects: 0.5 across a window 800
                // wide gives x = 400. The size is chosen the same way as in ToLogical(), so the
                // two agree.
                const Vec2 at = ToLogical(e.tfinger.x * static_cast<float>(size.width),
                                          e.tfinger.y * static_cast<float>(size.height));
                const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN)
                    state_.OnFingerDown(finger, at);
                else if (e.type == SDL_FINGERMOTION)
                    state_.OnFingerMove(finger, at);
                else
                    state_.OnFingerUp(finger, at);
                break;
            }
            default:
                break;
        }
    }
    // Runs even when no event came, so that presses, releases and typed text last for one frame
    // and no longer.
    state_.Commit();
}

}  // namespace platform
