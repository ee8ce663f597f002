#include "platform/app/Window.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {
namespace {
// Small enough for any desktop, large enough to read the picture.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    // Fullscreen as a borderless window over the whole display (see SetFullscreen), and
    // where the window was before it, to go back to.
    bool coversDisplay = false;
    SDL_Rect windowed{0, 0, 0, 0};
    ~Impl() {
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // Quit arrives through the application's own signal handlers (GameLoop), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches come as finger events and the mouse as the mouse: made-up copies of one as
    // the other would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, kMinWidth, kMinHeight);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

ScreenSize Window::Size() const {
    ScreenSize s;
    SDL_GetWindowSize(impl_->window, &s.width, &s.height);
    return s;
}

ScreenSize Window::DrawableSize() const {
    ScreenSize s;
    if (SDL_Renderer* r = SDL_GetRenderer(impl_->window))
        SDL_GetRendererOutputSize(r, &s.width, &s.height);
    else
        SDL_GetWindowSizeInPixels(impl_->window, &s.width, &s.height);
    return s;
}

bool Window::IsFullscreen() const {
    return impl_->coversDisplay || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    // A borderless window moved and sized over the display rather than SDL's fullscreen
    // request: without a window manager nobody answers that request, the window keeps its
    // size and SDL draws for the display's (a zoomed corner of the picture). Moving and
    // sizing a window works with or without one, and the window's own size events keep
    // the picture laid out for the size it really has.
    SDL_Window* w = impl_->window;
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0)
        SDL_SetWindowFullscreen(w, 0);  // opened fullscreen: leave SDL's mode first
    if (on == impl_->coversDisplay)
        return;
    if (on) {
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(w);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            Log::Warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(w, &impl_->windowed.x, &impl_->windowed.y);
        SDL_GetWindowSize(w, &impl_->windowed.w, &impl_->windowed.h);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, bounds.x, bounds.y);
        SDL_SetWindowSize(w, bounds.w, bounds.h);
        SDL_RaiseWindow(w);
    } else {
        SDL_SetWindowBordered(w, SDL_TRUE);
        if (impl_->windowed.w > 0) {
            SDL_SetWindowSize(w, impl_->windowed.w, impl_->windowed.h);
            SDL_SetWindowPosition(w, impl_->windowed.x, impl_->windowed.y);
        }
    }
    impl_->coversDisplay = on;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void* Window::NativeHandle() const {
    return impl_->window;
}

}  // namespace platform
