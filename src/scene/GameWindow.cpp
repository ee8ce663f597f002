#include "scene/GameWindow.h"

#include <string>

#include "platform/app/GameLoop.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/OnlineServices.h"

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
    w.renderer_ = platform::SdlRenderer::CreateForWindow(
        *w.window_,
        options.software ? platform::RendererBackend::Software
                         : platform::RendererBackend::Accelerated,
        assets);
    if (!w.renderer_)
        return std::nullopt;
    platform::Log::Info("Window open, drawing with \"" + std::string(w.renderer_->Name()) + "\"");
    w.input_ = std::make_unique<platform::SdlInput>(w.window_.get(), w.renderer_->LogicalSize());
    platform::Input::Install(w.input_.get());
    return std::optional<GameWindow>(std::move(w));
}

GameWindow::GameWindow(GameWindow&& other) noexcept
    : options_(other.options_),
      window_(std::move(other.window_)),
      renderer_(std::move(other.renderer_)),
      input_(std::move(other.input_)) {}

GameWindow::~GameWindow() {
    if (input_)
        platform::Input::Install(nullptr);
}

void GameWindow::Run(platform::Scene& scene, platform::SceneRenderer& sceneRenderer) {
    platform::GameLoop loop(scene, *input_, sceneRenderer, window_.get());
    if (options_.audio != nullptr)
        options_.audio->AttachTo(loop.Driver());
    if (options_.online != nullptr)
        options_.online->AttachTo(loop.Driver());
    input_->SetWindowEventHandler([&loop](platform::WindowEvent e) { loop.HandleWindowEvent(e); });
    loop.Run(options_.frames);
    input_->SetWindowEventHandler({});
}

}  // namespace game
