#pragma once
// What the game's window modes share: opening the window with its renderer and SDL input,
// and running a scene's frames in it until the window closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/app/Window.h"
#include "platform/input/SdlInput.h"
#include "platform/render/SdlRenderer.h"

namespace platform {
class AssetLoader;
class InputDevice;
class AudioSystem;
class FrameDriver;
class OnlineServices;
class Scene;
class SceneRenderer;
}  // namespace platform

namespace game {

struct WindowOptions {
    // Auto: the renderer that suits the machine; --software and --gpu force one.
    platform::RendererRequest renderer = platform::RendererRequest::Auto;
    bool fullscreen = false;
    std::uint64_t frames = 0;  // close after this many frames; 0 runs until quit
    // The sound output the caller opened (speakers), attached to the frames; may be null.
    platform::AudioSystem* audio = nullptr;
    // The main window only (benchmarks): the scripted player plays instead of the person
    // at the window, with the hit flash's screen filter on when `filters`.
    bool autoplay = false;
    bool filters = false;
    // The backend client and analytics of the session, attached to the frames; may be null.
    platform::OnlineServices* online = nullptr;
    // The main window only: the player's data is loaded this many real seconds after the
    // start instead of before the first frame, as a slow store would (the loading cover).
    double holdPlayerData = 0;
};

// An open window, what draws into it and its input, installed as the current input device
// for as long as this lives.
class GameWindow {
public:
    // Nothing when the window or its renderer cannot start (logged).
    static std::optional<GameWindow> Open(const WindowOptions& options,
                                          const platform::AssetLoader& assets);
    ~GameWindow();
    GameWindow(GameWindow&&) noexcept;
    GameWindow& operator=(GameWindow&&) = delete;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    platform::SdlRenderer& Renderer() { return *renderer_; }

    // Runs the scene's frames, drawn through `sceneRenderer`, until the window closes or
    // the options' frames are done; the options' audio follows the frames. `onDriver` is
    // given the loop's frame driver before the first frame (a run recorder hooks in). The
    // game reads `played` when given (a script; the window's own events still count), else
    // the window's input. Logs how long after the process started the first frame was shown.
    void Run(platform::Scene& scene, platform::SceneRenderer& sceneRenderer,
             const std::function<void(platform::FrameDriver&)>& onDriver = {},
             platform::InputDevice* played = nullptr);

private:
    GameWindow() = default;
    WindowOptions options_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::SdlInput> input_;
};

}  // namespace game
