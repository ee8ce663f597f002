#include "scene/main/MainWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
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
#include "platform/prefs/UserDataFolder.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/time/Time.h"
#include "platform/ui/UiOverlay.h"
#include "scene/content/GameContent.h"
#include "scene/main/MainScene.h"
#include "scene/main/RefusedContent.h"
#include "scene/main/ReplayRecorder.h"
#include "scene/main/ReplayState.h"
#include "scene/main/RunStartPictures.h"
#include "scene/main/WindowAutoplay.h"
#include "ui/MenuStateLogic.h"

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

// A picture not drawn for this long is decoded again when it next shows (a few
// milliseconds for a room's floor) rather than kept.
constexpr std::uint64_t kUnshownFrames = 240;
constexpr std::uint64_t kDropCheckFrames = 60;

}  // namespace

std::filesystem::path LastRunReplayPath() {
    return platform::UserDataFolder() / "last_run.catreplay";
}

int RunMainInWindow(const WindowOptions& options, const std::filesystem::path& recordTo) {
    platform::Time::Reset();
    const auto& assets = platform::AssetLoader::Current();
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(assets.Root() / "Data", errors);
    if (!errors.empty())
        return ShowRefusedContent(options, assets, errors);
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
    atlas.BeginBatch();  // each of the scene's pictures decodes when it is first drawn
    const bool hold = options.holdPlayerData > 0;
    const MainScene main = BuildMainScene(scene, pool, content, !hold);
    atlas.EndBatch(platform::SpriteLibrary::BatchEnd::AtFirstDraw);
    if (platform::GameObject* canvas = scene.FindByName("Canvas"))
        canvas->AddComponent<platform::UiOverlay>();
    std::optional<WindowAutoplay> autoplay;
    if (options.autoplay)
        autoplay.emplace(scene, main, options.filters);
    platform::SceneRenderer sceneRenderer(window->Renderer());
    RunStartPictures runStart(content);
    // Each run gets a fresh seed; its recording is kept for a developer to replay.
    std::random_device entropy;
    ReplayRecorder recorder(
        main, BuildFingerprint(assets.Root() / "Data"),
        [&entropy] { return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy(); },
        [recordTo](const Replay& replay) {
            std::string error;
            std::error_code ec;
            std::filesystem::create_directories(LastRunReplayPath().parent_path(), ec);
            if (!replay.Save(LastRunReplayPath(), error))
                platform::Log::Warning("Replay: " + error);
            if (!recordTo.empty() && !replay.Save(recordTo, error))
                platform::Log::Warning("Replay: " + error);
        });
    // A held load comes in at the start of a frame once its time has passed.
    ProgressParts progress = main.progress;
    bool loaded = !hold;
    const double loadAt = platform::Application::SecondsSinceStart() + options.holdPlayerData;
    window->Run(
        scene, sceneRenderer,
        [&](platform::FrameDriver& d) {
            recorder.Attach(d);
            // Pictures not shown for a while (rooms left behind, screens closed) give their
            // memory back; checked every second, before the frame builds its draw lists.
            d.AddHook(platform::FramePhase::Input, [&] {
                const bool menuShown =
                    main.menu != nullptr && main.menu->gameObject().ActiveInHierarchy();
                runStart.OnFrame(atlas, menuShown);
                if (platform::Time::FrameCount() % kDropCheckFrames == 0)
                    atlas.DropUnshown(kUnshownFrames);
            });
            if (!loaded)
                d.AddHook(platform::FramePhase::Input, [&] {
                    if (!loaded && platform::Application::SecondsSinceStart() >= loadAt) {
                        loaded = true;
                        LoadPlayerData(progress);
                    }
                });
        },
        autoplay ? &autoplay->Input() : nullptr);
    return 0;
}

}  // namespace game::scene
