// A scrolling frame of the physics layer: every static collider moves with the world, the
// cat's colliders move on their own, then one FindContacts.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::ColliderId;
using platform::ColliderShape;
using platform::ContactEvent;
using platform::ContactRole;
using platform::PhysicsWorld;
using platform::ShapePose;
using platform::Vec2;

constexpr int kStatics = 2000;
constexpr float kColumnWidth = 12.0f;
constexpr float kColumnHeight = 400.0f;  // 20 rooms of 100 colliders
constexpr float kScrollStep = 0.05f;

// The world with its colliders and the poses they were last given. statics and poses run in
// parallel: poses[i] belongs to statics[i], so both must grow together.
struct ScrollScene {
    PhysicsWorld world;
    std::vector<ColliderId> statics;
    std::vector<ShapePose> poses;
    std::array<ColliderId, 3> cat{};
    std::vector<ContactEvent> events;
    int frame = 0;

    ScrollScene() {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(-kColumnWidth / 2, kColumnWidth / 2);
        std::uniform_real_distribution<float> y(-20.0f, kColumnHeight - 20.0f);
        std::uniform_real_distribution<float> size(0.3f, 2.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        for (int i = 0; i < kStatics; ++i) {
            // Every fourth collider is turned and the rest stay at angle 0. Braced lists are
            // evaluated left to right, so the seeded draws come in a fixed order and the layout is
            // repeatable.
            const ShapePose pose{{x(random), y(random)}, i % 4 == 0 ? angle(random) : 0.0f, {1, 1}};
            const bool pickup = i % 3 == 0;
            // Every third collider is a circle with a radius of 0.09 to 0.6; the others are boxes
            // with sides of 0.3 to 2.
            const ColliderShape shape =
                pickup ? ColliderShape::Circle(size(random) * 0.3f, {}, true)
                       : ColliderShape::Box({size(random), size(random)}, {}, 0.0f, i % 5 == 0);
            statics.push_back(world.Add(shape, pose, ContactRole::Static, i));
            poses.push_back(pose);
        }
        // The last arguments start at 10000, clear of the 0 to 1999 given to the static colliders.
        cat[0] = world.Add(ColliderShape::Circle(0.4f), {}, ContactRole::Moving, 10000);
        cat[1] = world.Add(ColliderShape::Box({0.6f, 0.3f}, {0, 0.5f}, 0.05f, true), {},
                           ContactRole::Moving, 10001);
        cat[2] = world.Add(ColliderShape::Circle(0.6f, {}, true), {}, ContactRole::Moving, 10002);
    }

    // One frame: scroll, recycle what fell below the screen, move the cat, find contacts.
    void Frame() {
        ++frame;
        for (std::size_t i = 0; i < statics.size(); ++i) {
            ShapePose& pose = poses[i];
            pose.position.y -= kScrollStep;
            // Moves a collider by the full height of the column, so spacing is kept: one at -20.03
            // reappears at 379.97.
            if (pose.position.y < -20.0f)
                pose.position.y += kColumnHeight;
            world.Update(statics[i], pose);
        }
        // Swings between -4 and 4, inside the column's half width of 6, and takes about 314 frames
        // (2 pi / 0.02) to return. All three cat colliders share the pose.
        const ShapePose catPose{{4.0f * std::sin(frame * 0.02f), 0.0f}, 0.0f, {1, 1}};
        for (const ColliderId id : cat)
            world.Update(id, catPose);
        // Comes after all the updates, so that contacts are found between positions of the same
        // frame.
        world.FindContacts(events);
    }
};

void BM_ScrollFrame(benchmark::State& state) {
    ScrollScene scene;
    for (int i = 0; i < 2000; ++i)
        scene.Frame();  // one full lap: every room recycled once
    std::uint64_t contacts = 0;
    // The tree's counter also covers the warm-up, so the value at this point is subtracted at the
    // end.
    const std::uint64_t reinsertionsBefore = scene.world.TreeReinsertions();
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.Frame();
        contacts += scene.events.size();
        benchmark::DoNotOptimize(scene.events.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    // Must stay the first counter written: the entries made for the later ones allocate, and the
    // scope is still counting.
    state.counters["allocs/iter"] = static_cast<double>(allocations.Count()) / iterations;
    state.counters["reinserts/iter"] =
        static_cast<double>(scene.world.TreeReinsertions() - reinsertionsBefore) / iterations;
    state.counters["contacts/iter"] = static_cast<double>(contacts) / iterations;
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_BoxBoxDistance(benchmark::State& state) {
    const ColliderShape a = ColliderShape::Box({2, 1}, {0.2f, 0}, 0.1f);
    const ColliderShape b = ColliderShape::Box({1, 1.5f}, {}, 0.0f);
    const ShapePose poseA{{0, 0}, 30.0f, {1, 1}};
    ShapePose poseB{{2.5f, 0.5f}, 75.0f, {1.5f, 1}};
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        // Changes the input on every pass, so the result cannot be computed once and reused.
        // Neighbouring floats near 2.5 are about 2.4e-7 apart, so the step is not rounded away,
        // and a million passes move the box by only about one unit.
        poseB.position.x += 1e-6f;
        benchmark::DoNotOptimize(PhysicsWorld::Distance(a, poseA, b, poseB));
    }
    state.counters["allocs/iter"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoxBoxDistance);

}  // namespace
