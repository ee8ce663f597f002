// The run's cost: one running frame of the main scene (rooms on screen, the scripted cat
// steering through doors, forks and turns) with the heap allocations it makes (target:
// 20 us and none), and an hour of simulated play (target: 5 s).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RunningFrames.h"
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
    bench::MeasureRunningFrames(state, Options());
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
