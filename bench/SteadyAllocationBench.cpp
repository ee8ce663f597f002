// Heap allocations of the running game once it is warm: a long immortal run (every kind of
// room, the daily tasks finishing with their banners) and a series of bot runs with their
// deaths, result screens and new runs. Both should stay at zero after the warm-up.
//
// With CATRUN_ALLOC_STACKS=N set, the first N allocations after the warm-up print their
// call stacks on stderr (frames as binary(+offset), for a symbolizer), to find where an
// allocation that came back is made.

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "AllocationCounter.h"
#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"

namespace {

using game::scene::HeadlessGame;
using game::scene::HeadlessOptions;

constexpr int kMaxStackFrames = 40;
std::atomic<long> stacksLeft{0};

void PrintStack(std::size_t size) {
    if (stacksLeft.fetch_sub(1, std::memory_order_relaxed) <= 0)
        return;
    void* frames[kMaxStackFrames];
    const int n = backtrace(frames, kMaxStackFrames);
    char line[64];
    const int len = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
    if (len > 0)
        (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

// Stacks are recorded from here to the end of the scope, when asked for.
class StackRecorder {
public:
    StackRecorder() {
        const char* n = std::getenv("CATRUN_ALLOC_STACKS");
        if (n == nullptr)
            return;
        stacksLeft = std::clamp(std::strtol(n, nullptr, 10), 0L, 100000L);
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before the first allocation it reports
        bench::SetAllocationHook(&PrintStack);
    }
    ~StackRecorder() { bench::SetAllocationHook(nullptr); }
    StackRecorder(const StackRecorder&) = delete;
    StackRecorder& operator=(const StackRecorder&) = delete;
};

// Warms the game up, then counts the allocations of `frames` frames in one iteration.
void MeasureSteadyAllocations(benchmark::State& state, const HeadlessOptions& options,
                              std::uint64_t warmUp) {
    platform::Log::SetConsoleEnabled(false);
    HeadlessGame game(options);
    if (!game.Ok()) {
        state.SkipWithError("content missing");
        return;
    }
    game.RunFrames(warmUp);
    const auto frames = static_cast<std::uint64_t>(state.range(0));
    const int deathsBefore = game.Summary().deaths;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const StackRecorder stacks;
        const bench::AllocationScope scope;
        game.RunFrames(frames);
        allocations += scope.Count();
    }
    const game::scene::HeadlessSummary summary = game.Summary();
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames * state.iterations());
    state.counters["deaths"] = static_cast<double>(summary.deaths - deathsBefore);
    state.counters["errors"] = static_cast<double>(summary.errors);
}

// A sure bot that no fatal hit stops, as the furnished running frame measures it.
void BM_SteadyAllocationsLongRun(benchmark::State& state) {
    HeadlessOptions o;
    o.seed = 5;
    o.minutes = 1e6;
    o.assets = game::scene::DefaultAssetFolder();
    o.immortal = true;
    MeasureSteadyAllocations(state, o, 3600);
}
BENCHMARK(BM_SteadyAllocationsLongRun)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// An average bot: it dies, its result screen shows, and it starts again from the menu.
void BM_SteadyAllocationsBotRuns(benchmark::State& state) {
    HeadlessOptions o;
    o.seed = 9;
    o.minutes = 1e6;
    o.assets = game::scene::DefaultAssetFolder();
    o.skill = 0.5f;
    MeasureSteadyAllocations(state, o, 36000);
}
BENCHMARK(BM_SteadyAllocationsBotRuns)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
