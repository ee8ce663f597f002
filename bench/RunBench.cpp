// The run's cost: one running frame of the main scene (rooms on screen, the scripted cat
// steering through doors, forks and turns) with the heap allocations it makes (target:
// 20 us and none), and an hour of simulated play (target: 5 s).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"

namespace {

using game::scene::HeadlessGame;
using game::scene::HeadlessOptions;

HeadlessOptions Options() {
    HeadlessOptions o;
    o.seed = 5;
    o.assets = game::scene::DefaultAssetFolder();
    return o;
}

void BM_RunningFrame(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    HeadlessGame game(Options());
    if (!game.Ok()) {
        state.SkipWithError("content missing");
        return;
    }
    // A minute in: every room template has pooled copies, the trail is at its length.
    game.RunFrames(3600);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        game.RunFrames(1);
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = static_cast<double>(game.Summary().errors);
}
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_HourOfPlay(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        HeadlessOptions o = Options();
        o.minutes = 60.0;
        const auto summary = game::scene::RunHeadless(o);
        benchmark::DoNotOptimize(summary.stateHash);
        state.counters["roomsPassed"] = summary.roomsPassed;
        state.counters["errors"] = static_cast<double>(summary.errors);
    }
}
BENCHMARK(BM_HourOfPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
