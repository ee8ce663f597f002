#include "scene/main/MainWindow.h"

#include <memory>
#include <optional>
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
#include "scene/main/WindowAutoplay.h"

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

}  // namespace

int RunMainInWindow(const WindowOptions& options) {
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

    std::optional<GameWindow> window = GameWindow::Open(options, assets);
    if (!window)
        return 1;
    platform::TextureLibrary textures(window->Renderer(), assets);
    platform::SpriteLibrary atlas(textures, assets);
    atlas.Load();
    platform::SpriteLibrary::ScopedCurrent attached(atlas);
    platform::Scene scene;
    platform::ObjectPool pool(scene);
    CurrentPool current(pool);
    atlas.BeginBatch();  // the scene's pictures decode together, in parallel
    const MainScene main = BuildMainScene(scene, pool, content);
    atlas.EndBatch();
    if (platform::GameObject* canvas = scene.FindByName("Canvas"))
        canvas->AddComponent<platform::UiOverlay>();
    std::optional<WindowAutoplay> autoplay;
    if (options.autoplay)
        autoplay.emplace(scene, main, options.filters);
    platform::SceneRenderer sceneRenderer(window->Renderer());
    window->Run(scene, sceneRenderer, autoplay ? &autoplay->Input() : nullptr);
    return 0;
}

}  // namespace game::scene
