#pragma once
// The game's window: portrait, resizable (the picture is letterboxed into it), high-DPI
// aware, with a fullscreen toggle. Opening one starts SDL's video; closing it stops it.
// Main thread only.

#include <memory>
#include <string>

#include "platform/input/InputDevice.h"

namespace platform {

struct WindowSettings {
    std::string title = "Cat Run";
    int width = 540;  // in window points; the picture's proportions are 9:16
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // tests and benchmarks open windows nobody sees
};

class Window {
public:
    // Null (logged) when there is no display or the window cannot be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in window points: what mouse positions are measured in.
    ScreenSize Size() const;
    // Size in pixels of what is drawn (larger than Size() on a high-DPI screen).
    ScreenSize DrawableSize() const;

    bool IsFullscreen() const;
    // Fullscreen on the window's display at the desktop's resolution, or back to a window.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // The display's refresh rate in hertz; 0 when unknown.
    int RefreshRate() const;

    // The SDL window (an SDL_Window*), for the SDL renderer only.
    void* NativeHandle() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
