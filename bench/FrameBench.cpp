// Cost of the frame loop itself: a scene of many objects with one trivial component each,
// and the heap allocations a steady-state frame makes (target: none).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace {

using namespace platform;

struct Spinner : Component {
    float angle = 0.0f;
    void OnUpdate() override { angle += Time::DeltaTime(); }
};

struct Waiter : Component {
    int wakes = 0;
    void OnCreate() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++wakes;
            co_await WaitForSeconds{0.0f};
        }
    }
};

// Frames of a scene of `count` objects each carrying one T, after their first frames.
template <class T>
void MeasureFrames(benchmark::State& state, const char* name) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Scene scene;
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject(name).AddComponent<T>();
    FixedStepClock clock;
    FrameDriver driver(scene, clock);
    driver.RunFrames(3);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        driver.RunFrame();
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FrameOfObjects(benchmark::State& state) {
    MeasureFrames<Spinner>(state, "o");
}
BENCHMARK(BM_FrameOfObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
    MeasureFrames<Waiter>(state, "w");
}
BENCHMARK(BM_FrameWithRoutines)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
