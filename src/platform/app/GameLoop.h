#pragma once
// The real game loop: drives a FrameDriver with the real clock, polls the input device in
// the input phase and draws the scene in the render phase, and paces frames to
// Application::TargetFrameRate() (-1 = 60), with vsync when the display's refresh matches
// the target. Each frame it first delivers a signalled quit (Application::PollSignals).
//
// Window notices become the application's: a close request (or SIGTERM/SIGINT) is
// Application::Quit(); losing focus, minimising or going to the background is
// NotifyPause(true), and the last of those coming back is NotifyPause(false). The caller
// connects the input device's window notices to HandleWindowEvent (SdlInput does that
// through SetWindowEventHandler).

#include <cstdint>

#include "platform/app/FrameDriver.h"
#include "platform/app/FramePacer.h"
#include "platform/input/SdlInput.h"
#include "platform/time/Clock.h"

namespace platform {

class InputDevice;
class Scene;
class SceneRenderer;
class Window;

class GameLoop {
public:
    // Keeps references to everything; the window may be null (off screen).
    GameLoop(Scene& scene, InputDevice& input, SceneRenderer& renderer, Window* window);
    ~GameLoop();

    // Frames until a quit is requested, or until maxFrames frames ran when it is above 0.
    // Installs the termination signal handlers first.
    void Run(std::uint64_t maxFrames = 0);

    void HandleWindowEvent(WindowEvent event);
    bool Paused() const { return focusLost_ || minimized_ || background_; }

    // For hooks of the game's own (the developer panel, a recorder).
    FrameDriver& Driver() { return driver_; }
    const FramePacer& Pacer() const { return pacer_; }

private:
    void UpdatePacing();
    void SetPauseFlag(bool& flag, bool value);

    Window* window_;
    SceneRenderer& renderer_;
    RealClock clock_;
    FrameDriver driver_;
    FramePacer pacer_;
    int pacedRate_ = 0;
    bool focusLost_ = false;
    bool minimized_ = false;
    bool background_ = false;
};

}  // namespace platform
