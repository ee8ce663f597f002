#include "scene/main/MainWindow.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/app/GameLoop.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/time/Time.h"
#include "platform/ui/UiOverlay.h"
#include "scene/content/GameContent.h"
#include "scene/main/MainScene.h"

namespace game::scene {
namespace {

// Makes the pool the current one for its lifetime.
class CurrentPool {
public:
    explicit CurrentPool(platform::ObjectPool& pool) { platform::ObjectPool::SetCurrent(&pool); }
    ~CurrentPool() { platform::ObjectPool::SetCurrent(nullptr); }
    CurrentPool(const CurrentPool&) = delete;
    CurrentPool& operator=(const CurrentPool&) = delete;
};

class InstalledInput {
public:
    explicit InstalledInput(platform::InputDevice& input) { platform::Input::Install(&input); }
    ~InstalledInput() { platform::Input::Install(nullptr); }
    InstalledInput(const InstalledInput&) = delete;
    InstalledInput& operator=(const InstalledInput&) = delete;
};

}  // namespace

int RunMainInWindow(const MainWindowOptions& options) {
    platform::Time::Reset();
    const auto& assets = platform::AssetLoader::Current();
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(assets.Root() / "Data", errors);
    if (!errors.empty()) {
        for (const std::string& e : errors)
            platform::Log::Error("Content: " + e);
        return 1;
    }
    platform::Localization::Current().LoadFolder(assets.Root() / "Localization");

    platform::WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    auto window = platform::Window::Open(settings);
    if (!window)
        return 1;
    auto renderer = platform::SdlRenderer::CreateForWindow(
        *window,
        options.software ? platform::RendererBackend::Software
                         : platform::RendererBackend::Accelerated,
        assets);
    if (!renderer)
        return 1;
    platform::Log::Info("Window open, drawing with \"" + std::string(renderer->Name()) + "\"");
    platform::SdlInput input(window.get(), renderer->LogicalSize());
    InstalledInput installed(input);
    {
        platform::TextureLibrary textures(*renderer, assets);
        platform::SpriteLibrary atlas(textures, assets);
        atlas.Load();
        platform::SpriteLibrary::ScopedCurrent attached(atlas);
        platform::Scene scene;
        platform::ObjectPool pool(scene);
        CurrentPool current(pool);
        const MainScene main = BuildMainScene(scene, pool, content);
        if (platform::GameObject* canvas = scene.FindByName("Canvas"))
            canvas->AddComponent<platform::UiOverlay>();
        platform::SceneRenderer sceneRenderer(*renderer);
        platform::GameLoop loop(scene, input, sceneRenderer, window.get());
        if (options.audio != nullptr)
            options.audio->AttachTo(loop.Driver());
        input.SetWindowEventHandler(
            [&loop](platform::WindowEvent e) { loop.HandleWindowEvent(e); });
        loop.Run(options.frames);
        input.SetWindowEventHandler({});
    }
    return 0;
}

}  // namespace game::scene
