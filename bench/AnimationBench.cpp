// A busy screen's animation work for one frame: 100 animators switching states and firing
// events, and a particle system holding 1,000 live particles; with the heap allocations
// that costs (target: 0).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// Builds the one set that all the animators share. The sprites are default-made and reused between
// clips: frames 3 to 5 belong to both run and hit.
std::shared_ptr<const AnimationSet> RunnerSet() {
    std::vector<SpritePtr> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(std::make_shared<Sprite>());
    AnimationSetDefinition def;
    def.parameters = {{"state", AnimatorParameterType::Int, 0},
                      {"boom", AnimatorParameterType::Trigger, 0}};
    def.clips = {
        {"idle", {frames[0], frames[1]}, 6.0f, true, {}},
        {"run", frames, 24.0f, true, {{2, "Left", 0, 0.0f, {}}, {6, "Right", 0, 0.0f, {}}}},
        {"hit", {frames[3], frames[4], frames[5]}, 12.0f, false, {}}};
    def.states = {{"idle", "idle", 1.0f}, {"run", "run", 1.0f}, {"hit", "hit", 1.0f}};
    const AnimatorCondition isRun{"state", AnimatorConditionMode::Equals, 1};
    const AnimatorCondition isIdle{"state", AnimatorConditionMode::Equals, 0};
    // The int "state" moves an animator between idle (0) and run (1). The trigger leads to hit
    // from "*", and the way from hit back to idle lists no condition, so the benchmark never has
    // to set anything to bring an animator back.
    def.transitions = {
        {"*", "hit", {{"boom", AnimatorConditionMode::Trigger, 0}}, {}, false},
        {"idle", "run", {isRun}, {}, false},
        {"run", "idle", {isIdle}, {}, false},
        {"hit", "idle", {}, 1.0f, false},
    };
    JsonReadResult errors;
    return AnimationSet::Create(std::move(def), errors);
}

void BM_Step100Animators(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    const auto set = RunnerSet();
    std::vector<Animator*> animators;
    // Left adds one and Right takes one away, so paired footsteps cancel out and the total does
    // not climb with the length of the run.
    int footsteps = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject& cat = scene.CreateObject("cat");
        cat.AddComponent<SpriteRenderer>();
        auto& animator = cat.AddComponent<Animator>();
        animator.SetAnimationSet(set);
        animator.RegisterAnimationEvent("Left", [&footsteps] { ++footsteps; });
        animator.RegisterAnimationEvent("Right", [&footsteps] { --footsteps; });
        animator.SetInteger("state", 1);
        animators.push_back(&animator);
    }
    // One step ahead of the measured loop, so that whatever the first Advance sets up is not
    // charged to a frame.
    for (Animator* a : animators)
        a->Advance(kFrame);
    std::size_t frame = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator& a = *animators[i];
            // Adding i staggers the animators. As i stays below 240, at most one of them fires per
            // frame: animator 99 on frame 141 (141 + 99 = 240), animator 0 on frame 240. The
            // switch between idle and run comes half a cycle away, on frames 21 to 120.
            if ((frame + i) % 240 == 0)
                a.SetTrigger("boom");
            else if ((frame + i) % 240 == 120)
                a.SetInteger("state", a.GetInteger("state") == 1 ? 0 : 1);
            a.Advance(kFrame);
        }
        benchmark::DoNotOptimize(footsteps);
    }
    // The right side of the assignment is evaluated first, so the map entry that counters[]
    // creates is not part of the count.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    // An item is one animator's step, so the reported rate is steps per second, not frames.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(animators.size()));
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Step100Animators);

void BM_Step1000Particles(benchmark::State& state) {
    Scene scene;
    GameObject& emitter = scene.CreateObject("flowers");
    auto& ps = emitter.AddComponent<ParticleSystem>();
    // A fixed seed keeps the random draws from differing between runs.
    ps.SetRandomSeed(1);
    ps.SetMaxParticles(1000);
    ps.SetStartLifetime(2.0f);
    ps.SetEmissionRate(500.0f);  // 500/s x 2 s: the system stays full
    ps.SetStartSpeed({0.5f, 1.5f});
    ps.SetShape({5.4f, 0.2f}, 30.0f);
    ps.SetGravity({0.0f, -0.5f});
    ps.SetSizeOverLifetime(FloatCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f));
    ps.SetColorOverLifetime(ColorGradient::Between(Color::White(), Color::Clear()));
    ps.SetSprite(std::make_shared<Sprite>());
    // 180 frames are 3 seconds, longer than the 2-second lifetime, so the system has filled up and
    // particles are already dying and being replaced when counting starts.
    for (int i = 0; i < 180; ++i)
        ps.Advance(kFrame);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        ps.Advance(kFrame);
        benchmark::DoNotOptimize(ps.Particles().data());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    // Read after the last frame, to show whether the load really was the intended 1,000.
    state.counters["live"] = static_cast<double>(ps.ParticleCount());
}
BENCHMARK(BM_Step1000Particles);

}  // namespace
