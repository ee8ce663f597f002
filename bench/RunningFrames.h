#pragma once
// A running frame of the headless game, measured the same way for every kind of run: the
// game is played a minute first (every template has its pooled copies, the trail is at its
// length), then each iteration is one frame, with its allocations counted. The bot that
// plays is no part of the game a player runs: its share of each frame is reported apart
// ("bot us"), so the game's own frame is the time less that.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"

namespace bench {

// Counts, beside the time: allocations per frame, the measured frames per room passed (how
// busy the stretch was: fewer frames a room, more rooms spawned and furnished), and the errors
// logged and deaths of the run measured.
inline void MeasureRunningFrames(benchmark::State& state,
                                 const game::scene::HeadlessOptions& options) {
    platform::Log::SetConsoleEnabled(false);
    game::scene::HeadlessGame game(options);
    if (!game.Ok()) {
        state.SkipWithError("content missing");
        return;
    }
    game.RunFrames(3600);
    std::uint64_t allocations = 0;
    const double botBefore = game.BotSeconds();
    const int roomsBefore = game.Summary().roomsPassed;
    for (auto _ : state) {
        AllocationScope scope;
        game.RunFrames(1);
        allocations += scope.Count();
    }
    state.counters["bot us"] = benchmark::Counter((game.BotSeconds() - botBefore) * 1e6,
                                                  benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    const game::scene::HeadlessSummary summary = game.Summary();
    if (const int rooms = summary.roomsPassed - roomsBefore; rooms > 0)
        state.counters["frames/room"] =
            static_cast<double>(state.iterations()) / static_cast<double>(rooms);
    state.counters["errors"] = static_cast<double>(summary.errors);
    state.counters["deaths"] = static_cast<double>(summary.deaths);
}

}  // namespace bench
