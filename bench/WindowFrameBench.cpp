// The drawn frame of the run as the game's window draws it: the busiest moment of the
// scripted run (as BM_DrawBusiestRunFrame finds it) drawn straight into the window's own
// picture by the software renderer, through the copies and blends made on its pixels, in a
// hidden 540 x 960 window of SDL's dummy video driver (XRGB8888, as an X11 desktop's).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiOverlay.h"
#include "scene/main/HeadlessRun.h"

namespace {

using namespace platform;
using game::scene::HeadlessGame;
using game::scene::HeadlessOptions;

constexpr std::uint64_t kSearchFrames = 7200;

HeadlessOptions Options() {
    HeadlessOptions o;
    o.seed = 5;
    o.assets = game::scene::DefaultAssetFolder();
    return o;
}

// The frame of the scripted run with the most sprites and texts in view.
std::uint64_t BusiestFrame(SdlRenderer& renderer, const AssetLoader& assets) {
    TextureLibrary textures(renderer, assets);
    SpriteLibrary atlas(textures, assets);
    atlas.Load();
    SpriteLibrary::ScopedCurrent current(atlas);
    HeadlessGame game(Options());
    Scene* scene = game.GameScene();
    if (scene == nullptr)
        return 0;
    SceneDrawList list;
    std::size_t most = 0;
    std::uint64_t busiest = 0;
    for (std::uint64_t frame = 1; frame <= kSearchFrames; ++frame) {
        game.RunFrames(1);
        Camera* camera = SceneRenderer::MainCameraOf(*scene);
        if (camera == nullptr)
            continue;
        list.Build(*scene, CameraProjection::Of(*camera, renderer.LogicalSize()));
        if (list.Items().size() > most) {
            most = list.Items().size();
            busiest = frame;
        }
    }
    return busiest;
}

// One timed frame (a function of its own, for instruction counters to pick out).
[[gnu::noinline]] void DrawFrame(SceneRenderer& sceneRenderer, const Scene& scene) {
    sceneRenderer.RenderFrame(scene);
}

void BM_DrawBusiestRunFrameInWindow(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const AssetLoader assets(game::scene::DefaultAssetFolder());
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 540;
    settings.height = 960;
    std::unique_ptr<Window> window = Window::Open(settings);
    std::unique_ptr<SdlRenderer> renderer =
        window ? SdlRenderer::CreateForWindow(*window, RendererRequest::Software, assets)
               : nullptr;
    if (!renderer || renderer->ScreenTarget() == kNoTexture) {
        state.SkipWithError("no window to draw into");
        return;
    }
    {
        const std::uint64_t frame = BusiestFrame(*renderer, assets);
        TextureLibrary textures(*renderer, assets);
        SpriteLibrary atlas(textures, assets);
        atlas.Load();
        SpriteLibrary::ScopedCurrent current(atlas);
        HeadlessGame game(Options());
        Scene* scene = game.GameScene();
        if (frame == 0 || scene == nullptr) {
            state.SkipWithError("content missing");
            return;
        }
        if (GameObject* canvas = scene->FindByName("Canvas"))
            canvas->AddComponent<UiOverlay>();
        game.RunFrames(frame);
        SceneRenderer sceneRenderer(*renderer);
        for (int i = 0; i < 30; ++i)  // the transformed copies and the text cache fill
            sceneRenderer.RenderFrame(*scene);
        for (auto _ : state)
            DrawFrame(sceneRenderer, *scene);
        state.counters["frame"] = static_cast<double>(frame);
        state.counters["sprites"] = static_cast<double>(sceneRenderer.LastFrame().sprites);
        state.counters["window"] = sceneRenderer.LastImage() == renderer->ScreenTarget() ? 1 : 0;
    }
    renderer.reset();
    window.reset();
    Application::ResetForTesting();
}
BENCHMARK(BM_DrawBusiestRunFrameInWindow)->Unit(benchmark::kMillisecond);

}  // namespace
