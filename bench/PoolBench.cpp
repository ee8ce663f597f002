// Spawn/despawn of a warm copy: a root with three children, a trivial component on each.
// Reports heap allocations per pair; in steady state it should be zero.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"

namespace {

using platform::GameObject;

class Ticker final : public platform::Component {
public:
    int spawns = 0;

protected:
    void OnSpawn() override { ++spawns; }
};

void RegisterFourPartTemplate(platform::ObjectPool& pool, platform::Scene& scene) {
    pool.RegisterTemplate("Pickup", [&scene](GameObject& root) {
        root.AddComponent<Ticker>();
        for (const char* part : {"Sprite", "Glow", "Trigger"}) {
            scene.CreateObject(part, &root).AddComponent<Ticker>();
        }
    });
}

void SpawnDespawnWarm(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::Scene scene;
    platform::ObjectPool pool(scene);
    RegisterFourPartTemplate(pool, scene);
    GameObject& room = scene.CreateObject("Room");
    // Warm up: the copy is built and created, and every vector on the path has its capacity.
    for (int i = 0; i < 4; ++i) {
        pool.Despawn(*pool.Spawn("Pickup", {1, 2}, 0.0f, &room));
        scene.FlushDestroyed();
    }
    std::uint64_t pairs = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        GameObject* pickup = pool.Spawn("Pickup", {1, 2}, 0.0f, &room);
        benchmark::DoNotOptimize(pickup);
        pool.Despawn(*pickup);
        // The end of a frame: the scene compacts its list of enabled components.
        scene.FlushDestroyed();
        ++pairs;
    }
    const double perPair =
        pairs == 0 ? 0.0 : static_cast<double>(allocations.Count()) / static_cast<double>(pairs);
    state.counters["allocs_per_pair"] = perPair;
    platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(SpawnDespawnWarm);

}  // namespace
