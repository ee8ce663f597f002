// The whole run's cost: a running frame of the furnished run with its crossings and pickups
// (the busiest case; target: 10 us and no allocation), that frame drawn by the software
// renderer (target: 2 ms on one core), and 100 bot runs at skill 0.5 to their first death.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RunningFrames.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiOverlay.h"
#include "scene/main/BotRuns.h"
#include "scene/main/HeadlessRun.h"

namespace {

using game::scene::HeadlessGame;
using game::scene::HeadlessOptions;

// A sure bot that no fatal hit stops: a minute in it has been through the warm-up rooms and
// the crossings, and every template has its pooled copies.
HeadlessOptions LongRun() {
    HeadlessOptions o;
    o.seed = 5;
    o.assets = game::scene::DefaultAssetFolder();
    o.immortal = true;
    return o;
}

void BM_FurnishedRunningFrame(benchmark::State& state) {
    bench::MeasureRunningFrames(state, LongRun());
}
BENCHMARK(BM_FurnishedRunningFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_FurnishedDrawnFrameSoftware(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    HeadlessOptions o = LongRun();
    const platform::AssetLoader assets(o.assets);
    auto renderer = platform::SdlRenderer::CreateOffscreen(assets);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform::TextureLibrary textures(*renderer, assets);
    platform::SpriteLibrary atlas(textures, assets);
    atlas.Load();
    platform::SpriteLibrary::ScopedCurrent current(atlas);
    HeadlessGame game(o);
    platform::Scene* scene = game.GameScene();
    if (scene == nullptr) {
        state.SkipWithError("content missing");
        return;
    }
    if (platform::GameObject* canvas = scene->FindByName("Canvas"))
        canvas->AddComponent<platform::UiOverlay>();
    platform::SceneRenderer sceneRenderer(*renderer);
    game.RunFrames(3600);
    for (int i = 0; i < 30; ++i) {
        game.RunFrames(1);
        sceneRenderer.RenderFrame(*scene);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.RunFrames(1);
        state.ResumeTiming();
        bench::AllocationScope scope;
        sceneRenderer.RenderFrame(*scene);
        allocations += scope.Count();
    }
    state.counters["sprites"] = static_cast<double>(sceneRenderer.LastFrame().sprites);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FurnishedDrawnFrameSoftware)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_HundredBotRuns(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        HeadlessOptions o;
        o.seed = 9;
        o.minutes = 10.0;
        o.skill = 0.5f;
        o.assets = game::scene::DefaultAssetFolder();
        const auto runs = game::scene::RunSeries(o, 100);
        const auto d = game::scene::Distribution(runs);
        state.counters["median_s"] = d.median;
        state.counters["unended"] = static_cast<double>(d.unended);
    }
}
BENCHMARK(BM_HundredBotRuns)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
