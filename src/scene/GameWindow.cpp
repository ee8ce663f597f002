/*
 * Ties a window, its renderer and its input into one owner, and runs a scene in it. Open builds
 * them in that order, as each needs the one before, and installs the input globally. Run wires the
 * options' services and the caller's hooks to a local GameLoop, then blocks until it ends.
 */
#include "scene/GameWindow.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/GameLoop.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/OnlineServices.h"
#include "scene/ScriptedWindowInput.h"

namespace game {

std::optional<GameWindow> GameWindow::Open(const WindowOptions& options,
                                           const platform::AssetLoader& assets) {
    GameWindow w;
    w.options_ = options;
    platform::WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    w.window_ = platform::Window::Open(settings);
    if (!w.window_)
        return std::nullopt;
    // The renderer logs what it chose and why.
    w.renderer_ = platform::SdlRenderer::CreateForWindow(*w.window_, options.renderer, assets);
    if (!w.renderer_)
        return std::nullopt;
    w.input_ = std::make_unique<platform::SdlInput>(w.window_.get(), w.renderer_->LogicalSize());
    platform::Input::Install(w.input_.get());
    // The installed input pointer survives this move, because only the unique_ptr changes hands
    // and the device stays where it is.
    return std::optional<GameWindow>(std::move(w));
}

GameWindow::GameWindow(GameWindow&& other) noexcept
    : options_(other.options_),
      window_(std::move(other.window_)),
      renderer_(std::move(other.renderer_)),
      input_(std::move(other.input_)) {}

GameWindow::~GameWindow() {
    // A moved-from window, or one that failed to open, has no input_ and so leaves the installed
    // device alone.
    if (input_)
        platform::Input::Install(nullptr);
}

void GameWindow::Run(platform::Scene& scene, platform::SceneRenderer& sceneRenderer,
                     const std::function<void(platform::FrameDriver&)>& onDriver,
                     platform::InputDevice* played) {
    // Declared before the loop, which is given a reference to it, so that it is destroyed after
    // the loop.
    std::optional<ScriptedWindowInput> scripted;
    if (played != nullptr)
        scripted.emplace(*input_, *played);
    // The casts give both branches of the conditional one common type, the base class reference.
    platform::GameLoop loop(scene,
                            scripted ? static_cast<platform::InputDevice&>(*scripted)
                                     : static_cast<platform::InputDevice&>(*input_),
                            sceneRenderer, window_.get());
    if (options_.audio != nullptr)
        options_.audio->AttachTo(loop.Driver());
    if (onDriver)
        onDriver(loop.Driver());
    // After the loop's own render hook: the first frame has been presented.
    bool shown = false;
    loop.Driver().AddHook(platform::FramePhase::Render, [&shown] {
        if (shown)
            return;
        shown = true;
        char line[96];
        std::snprintf(line, sizeof line, "First frame presented %.1f ms after start",
                      platform::Application::SecondsSinceStart() * 1000.0);
        platform::Log::Info(line);
    });
    if (options_.online != nullptr)
        options_.online->AttachTo(loop.Driver());
    input_->SetWindowEventHandler([&loop](platform::WindowEvent e) { loop.HandleWindowEvent(e); });
    loop.Run(options_.frames);
    // The handler refers to the local loop, while input_ lives on after Run, so it must be cleared
    // before returning.
    input_->SetWindowEventHandler({});
}

}  // namespace game
