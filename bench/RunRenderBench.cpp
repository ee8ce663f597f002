// The drawn frame of the run, off screen on the software renderer (one thread): the main
// scene with the game's art at the busiest moment of a scripted run (seed 5: the frame with
// the most things to draw in its first two minutes), drawn again and again. The argument
// picks the filters: 0 none, 1 the hit filter (the retro television's channel split at a hit
// flash), 2 every filter (colour grading, the game's two cathode-ray passes and the retro
// television with every setting), 3 every filter during a hit flash (the channel split
// through the curved tube). Next to it, as the yardstick of the same run, plain SDL:
// 300 alpha-blended 64 px sprites on SDL's software renderer with no game code at all.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiOverlay.h"
#include "scene/main/HeadlessRun.h"
#include "scene/showcase/ShowcaseFilters.h"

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

// The frame of the scripted run with the most sprites and texts in view (found once).
std::uint64_t BusiestFrame(SdlRenderer& renderer, const AssetLoader& assets) {
    static std::uint64_t busiest = 0;
    if (busiest != 0)
        return busiest;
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

void BM_DrawBusiestRunFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const AssetLoader assets(game::scene::DefaultAssetFolder());
    auto renderer = SdlRenderer::CreateOffscreen(assets);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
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
    Camera* camera = SceneRenderer::MainCameraOf(*scene);
    const auto filters = state.range(0);
    if (filters == 1) {
        RetroTvSettings hit;
        hit.chromaticAberration = RetroTvFilter::kHitFlashAberration;
        camera->gameObject().AddComponent<RetroTvFilter>().SetSettings(hit);
    } else if (filters >= 2) {
        auto& all = game::showcase::ShowcaseFilters::AddTo(camera->gameObject(), *renderer, true);
        (void)all;
        if (filters == 3) {
            // The showcase's television (added last; the game's own hit filter stays off).
            std::vector<RetroTvFilter*> tvs;
            camera->gameObject().GetComponents(tvs);
            tvs.back()->SetChromaticAberration(RetroTvFilter::kHitFlashAberration);
        }
    }
    SceneRenderer sceneRenderer(*renderer);
    for (int i = 0; i < 30; ++i)  // the transformed copies and the text cache fill
        sceneRenderer.RenderFrame(*scene);
    for (auto _ : state)
        sceneRenderer.RenderFrame(*scene);
    state.counters["frame"] = static_cast<double>(frame);
    state.counters["sprites"] = static_cast<double>(sceneRenderer.LastFrame().sprites);
    state.counters["texts"] = static_cast<double>(sceneRenderer.LastFrame().texts);
    state.counters["passes"] = static_cast<double>(sceneRenderer.LastFrame().passes);
    state.counters["fills"] = static_cast<double>(sceneRenderer.LastFrame().backgroundFills);
}
BENCHMARK(BM_DrawBusiestRunFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Plain SDL: 300 alpha-blended, tinted 64 px sprites drawn into a 540 x 960 target.
void BM_PlainSdl300BlendedSprites(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Surface* ball = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r == nullptr || ball == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(ball->pixels);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32;
            const std::uint32_t a = dx * dx + dy * dy < 30 * 30 ? 255u : 0u;
            pixels[y * 64 + x] = a << 24 | 0xFF3C5Au;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, ball);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Random random(42);
    SDL_FRect places[300];
    for (SDL_FRect& p : places)
        p = {random.Range(-32.0f, 540.0f), random.Range(-32.0f, 960.0f), 64, 64};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < 300; ++i) {
            SDL_SetTextureColorMod(texture, 255, static_cast<Uint8>(155 + i % 100), 255);
            SDL_RenderCopyF(r, texture, nullptr, &places[i]);
        }
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(ball);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainSdl300BlendedSprites)->Unit(benchmark::kMillisecond);

}  // namespace
