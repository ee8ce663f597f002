// 1,000 running tweens advanced one frame, and the heap allocations that costs (target: 0).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "AllocationCounter.h"
#include "platform/math/FloatCurve.h"
#include "platform/tween/TweenEngine.h"

namespace {

using platform::Color;
using platform::Ease;
using platform::LoopType;
using platform::TweenEngine;
using platform::Vec3;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Endless loops of different lengths so none completes while measured.
float DurationOf(int i) {
    // i % 7 runs from 0 to 6, so durations go from 0.5 to 2.0 in steps of 0.25: i = 6 gives 0.5 +
    // 1.5 = 2.0, and i = 7 starts again at 0.5. Loop ends are thereby spread over different frames
    // instead of falling together.
    return 0.5f + static_cast<float>(i % 7) * 0.25f;
}

// The caller fills the engine with kTweens tweens first. The update ahead of the counting scope
// and the timed loop keeps one-time start work out of both results.
void RunFrames(benchmark::State& state, TweenEngine& engine) {
    engine.Update(kFrame, kFrame);  // every tween past its start update
    bench::AllocationScope allocations;
    for (auto _ : state) {
        engine.Update(kFrame, kFrame);
        // Makes the compiler treat memory as read here, so the values the setters store can't be
        // optimised away.
        benchmark::ClobberMemory();
    }
    // kAvgIterations divides the total by the iteration count: 3,000 allocations over 1,000
    // iterations would show as 3.
    state.counters["allocs_per_update"] = benchmark::Counter(
        static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    // One item is one tween advanced by one frame, so 500 iterations count as 500,000 items.
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Update1000FloatTweens(benchmark::State& state) {
    TweenEngine engine;
    // Sized once and never grown afterwards, because each setter below keeps a raw pointer to its
    // element and a reallocation would leave it dangling.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* out = &values[static_cast<std::size_t>(i)];
        // The remainders by 2 and 3 combine into six mixes of ease and loop: i = 0 is Linear with
        // Loop, i = 1 InOut with PingPong, i = 3 InOut with Loop.
        engine.TweenFloat(out, 0.0f, 1.0f, DurationOf(i), [out](float v) { *out = v; })
            .SetEase(i % 2 ? Ease::InOut : Ease::Linear)
            .SetLoop(i % 3 ? LoopType::PingPong : LoopType::Loop, -1);
    }
    RunFrames(state, engine);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update1000FloatTweens);

// What a busy screen mixes: moves, colour fades, counters, shakes, curve eases.
void BM_Update1000MixedTweens(benchmark::State& state) {
    TweenEngine engine;
    std::vector<Vec3> positions(kTweens);
    std::vector<Color> colors(kTweens);
    std::vector<int> counters(kTweens);
    const platform::FloatCurve bounce = [] {
        platform::FloatCurve c;
        c.AddKey({0.0f, 0.0f, 0.0f, 3.0f});
        c.AddKey({0.6f, 1.1f, 0.0f, 0.0f});
        c.AddKey({0.8f, 0.95f, 0.0f, 0.0f});
        c.AddKey({1.0f, 1.0f, 0.0f, 0.0f});
        return c;
    }();
    for (int i = 0; i < kTweens; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        Vec3* position = &positions[slot];
        Color* color = &colors[slot];
        int* counter = &counters[slot];
        platform::Tween tween;
        // Each of the five cases gets 200 of the 1,000 tweens, and each assigns `tween`, which the
        // shared SetLoop after the switch relies on.
        switch (i % 5) {
            case 0:
                tween = engine.TweenVec3(position, {}, {3, 4, 0}, DurationOf(i),
                                         [position](Vec3 v) { *position = v; });
                tween.SetEase(bounce);
                break;
            case 1:
                tween = engine.TweenColor(color, Color::White(), Color::Clear(), DurationOf(i),
                                          [color](Color c) { *color = c; });
                break;
            case 2:
                tween = engine.TweenInt(counter, 0, 5000, DurationOf(i),
                                        [counter](int v) { *counter = v; });
                break;
            case 3:
                tween = engine.Shake(position, {1, 1, 0}, 0.3f, DurationOf(i),
                                     [position](Vec3 v) { *position = v; });
                break;
            default:
                tween = engine.TweenVec3(position, {}, {0, 9, 0}, DurationOf(i),
                                         [position](Vec3 v) { *position = v; });
                tween.SetEase(Ease::StrongInOut).SetRealTime();
                break;
        }
        tween.SetLoop(LoopType::PingPong, -1);
    }
    RunFrames(state, engine);
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(colors.data());
    benchmark::DoNotOptimize(counters.data());
}
BENCHMARK(BM_Update1000MixedTweens);

}  // namespace
