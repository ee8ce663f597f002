/*
 * Runs a physics world through its public calls and compares the answers with numbers worked out
 * by hand or reached by a second route. A collider is added with a shape, a pose, a role and a
 * user number, and the id that comes back is the key for later moves, queries and removal. Calls
 * meant to fail run under a log capture, so the number of logged lines is checked along with the
 * return values. Later tests cover the cost of scrolling and what an area query returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

ShapePose At(float x, float y, float degrees = 0.0f, Vec2 scale = {1.0f, 1.0f}) {
    return {{x, y}, degrees, scale};
}

// Extents are half sizes: a circle of radius 2 has extents {2, 2}. The ASSERT returns from this
// helper alone, which keeps the lines below from reading an empty optional while the calling test
// carries on.
void ExpectBounds(const std::optional<Bounds>& b, Vec2 center, Vec2 extents) {
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(b->center.x, center.x, 1e-5f);
    EXPECT_NEAR(b->center.y, center.y, 1e-5f);
    EXPECT_NEAR(b->extents.x, extents.x, 1e-5f);
    EXPECT_NEAR(b->extents.y, extents.y, 1e-5f);
    EXPECT_EQ(b->center.z, 0.0f);
    EXPECT_EQ(b->extents.z, 0.0f);
}

TEST(PhysicsWorld, StaleIdsAreRefusedAndNeverReachTheSlotsNewOwner) {
    PhysicsWorld world;
    const ColliderId old = world.Add(ColliderShape::Circle(1), At(0, 0), ContactRole::Static, 7);
    ASSERT_TRUE(world.Remove(old));
    const ColliderId now = world.Add(ColliderShape::Circle(2), At(10, 0), ContactRole::Moving, 8);
    // The test means nothing unless the slot is really reused: the index is the same, so the
    // generation has to tell the two ids apart.
    ASSERT_EQ(now.index, old.index);
    ASSERT_NE(now, old);

    LogCapture capture;
    // Three kinds of dead id: its collider was removed, it was default-made, or its index lies far
    // beyond the one slot in use.
    for (const ColliderId id : {old, ColliderId{}, ColliderId{999, 1}}) {
        SCOPED_TRACE(testing::Message() << id.index << "/" << id.generation);
        capture.Clear();
        EXPECT_FALSE(world.IsAlive(id));
        EXPECT_FALSE(world.IsEnabled(id));
        EXPECT_TRUE(capture.Lines().empty());  // the checks themselves are quiet
        EXPECT_FALSE(world.Update(id, At(0, 0)));
        EXPECT_FALSE(world.Update(id, ColliderShape::Box({1, 1}), At(0, 0)));
        EXPECT_FALSE(world.SetEnabled(id, false));
        EXPECT_FALSE(world.Remove(id));
        EXPECT_FALSE(world.Bounds(id).has_value());
        EXPECT_FALSE(world.UserData(id).has_value());
        EXPECT_FALSE(world.Distance(id, now).has_value());
        EXPECT_FALSE(world.Distance(now, id).has_value());
        // One warning for each call above that needs a live collider: Update twice, SetEnabled,
        // Remove, Bounds, UserData and Distance twice.
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 8u);
    }

    EXPECT_TRUE(world.IsEnabled(now));
    EXPECT_EQ(world.UserData(now), 8u);
    ExpectBounds(world.Bounds(now), {10, 0}, {2, 2});
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(PhysicsWorld, RefusedShapesAndPosesChangeNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    PhysicsWorld world;
    LogCapture capture;
    EXPECT_TRUE(world.Add(ColliderShape::Circle(nan), At(0, 0), ContactRole::Static, 1).IsNull());
    EXPECT_TRUE(
        world.Add(ColliderShape::Circle(1), At(0, 0), static_cast<ContactRole>(9), 1).IsNull());
    EXPECT_EQ(world.ColliderCount(), 0u);

    const ColliderId id = world.Add(ColliderShape::Circle(1), At(3, 4), ContactRole::Static, 1);
    EXPECT_FALSE(world.Update(id, At(nan, 0)));
    // The pose here is good and just the shape is bad, so the bounds below prove that an update is
    // taken whole or not at all: the centre stays at {3, 4}.
    EXPECT_FALSE(world.Update(id, ColliderShape::Box({nan, 1}), At(0, 0)));
    ExpectBounds(world.Bounds(id), {3, 4}, {1, 1});
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 4u);

    // The collider still works after the refusals.
    world.Add(ColliderShape::Circle(1, {}, true), At(4, 4), ContactRole::Moving, 2);
    std::vector<ContactEvent> events;
    world.FindContacts(events);
    EXPECT_EQ(events.size(), 1u);
}

TEST(PhysicsWorld, BoundsFollowShapeAndPoseWhileEnabledOrNot) {
    PhysicsWorld world;
    // A 2 by 1 box has half sizes 1 and 0.5. The quarter turn swaps them to 0.5 and 1, and the
    // edge radius adds 0.5 to both, giving 1 and 1.5.
    const ColliderId box =
        world.Add(ColliderShape::Box({2, 1}, {}, 0.5f), At(3, 4, 90), ContactRole::Static, 0);
    ExpectBounds(world.Bounds(box), {3, 4}, {1, 1.5f});

    // The offset {1, 0} is scaled to {2, 0}, then turned to {0, 2}. The radius takes the larger
    // scale factor, so 0.5 becomes 1.
    const ColliderId circle = world.Add(ColliderShape::Circle(0.5f, {1, 0}), At(0, 0, 90, {2, 1}),
                                        ContactRole::Moving, 0);
    ExpectBounds(world.Bounds(circle), {0, 2}, {1, 1});

    ASSERT_TRUE(world.SetEnabled(circle, false));
    ASSERT_TRUE(world.Update(circle, At(-1, -1)));
    ExpectBounds(world.Bounds(circle), {0, -1}, {0.5f, 0.5f});
}

// A move that neither turns nor scales takes a short way; it must land on exactly the numbers
// a collider made at that pose has, or contacts would depend on the road taken.
TEST(PhysicsWorld, AMovedColliderIsExactlyOneMadeWhereItEnds) {
    const struct {
        const char* name;
        ColliderShape shape;
        ShapePose start;
    } cases[] = {
        {"circle with offset", ColliderShape::Circle(0.3f, {0.2f, -0.1f}), At(1, 2, 0, {1.5f, 1})},
        {"turned box", ColliderShape::Box({0.7f, 0.3f}, {0.1f, 0.05f}, 0.02f), At(-2, 5, 33)},
        {"mirrored box", ColliderShape::Box({1, 2}, {0.3f, 0}), At(0.5f, 0.25f, 90, {-1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const ColliderId moved = world.Add(c.shape, c.start, ContactRole::Static, 1);
        ShapePose pose = c.start;
        for (int frame = 0; frame < 300; ++frame) {
            pose.position.y -= 0.0075f;  // a scroll step
            pose.position.x += frame % 7 == 0 ? 0.013f : 0.0f;
            ASSERT_TRUE(world.Update(moved, pose));
        }
        // The first pass compares after moves alone, the second after a 15 degree turn, which
        // changes more than the position.
        for (const float turn : {0.0f, 15.0f}) {
            pose.rotationDegrees += turn;
            ASSERT_TRUE(world.Update(moved, pose));
            const ColliderId fresh = world.Add(c.shape, pose, ContactRole::Static, 2);
            const auto a = world.Bounds(moved);
            const auto b = world.Bounds(fresh);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->center, b->center);
            EXPECT_EQ(a->extents, b->extents);
            const ColliderId probe =
                world.Add(ColliderShape::Circle(0.1f),
                          {pose.position + Vec2{0.9f, 0.4f}, 0, {1, 1}}, ContactRole::Static, 3);
            // Bounds can agree while the geometry inside them differs, so the distance to a small
            // third collider is compared as well.
            EXPECT_EQ(world.Distance(moved, probe)->distance,
                      world.Distance(fresh, probe)->distance);
            world.Remove(fresh);
            world.Remove(probe);
        }
    }
}

TEST(PhysicsWorld, DistanceBetweenRegisteredCollidersMatchesTheShapeQuery) {
    PhysicsWorld world;
    const ColliderShape a = ColliderShape::Box({2, 2}, {0.5f, 0}, 0.1f);
    const ColliderShape b = ColliderShape::Circle(0.5f);
    const ShapePose poseA = At(1, 2, 30, {1, 2});
    const ShapePose poseB = At(5, 3);
    const ColliderId idA = world.Add(a, poseA, ContactRole::Static, 0);
    const ColliderId idB = world.Add(b, poseB, ContactRole::Moving, 0);
    ASSERT_TRUE(world.SetEnabled(idB, false));  // geometry queries ignore the flag

    const std::optional<ClosestPoints> byId = world.Distance(idA, idB);
    const ClosestPoints byShape = PhysicsWorld::Distance(a, poseA, b, poseB);
    ASSERT_TRUE(byId.has_value());
    // Rules out an overlap, where both calls would report 0 and the equality below would say
    // little.
    EXPECT_GT(byId->distance, 0.5f);
    EXPECT_EQ(byId->distance, byShape.distance);
    EXPECT_EQ(byId->pointA, byShape.pointA);
    EXPECT_EQ(byId->pointB, byShape.pointB);
}

// Scrolling moves every collider every frame; most of those moves must stay inside the
// colliders' fat tree boxes instead of rebuilding the tree.
TEST(PhysicsWorld, ScrollingRebuildsFewTreeBoxes) {
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    // A 10 by 10 grid with 2 between centres. Integer division picks the row, so number 37 sits at
    // x 14, y 6.
    for (int i = 0; i < 100; ++i) {
        ids.push_back(world.Add(ColliderShape::Box({1, 1}), At(i % 10 * 2.0f, i / 10 * 2.0f),
                                ContactRole::Static, 0));
    }
    constexpr int kFrames = 100;
    for (int frame = 1; frame <= kFrames; ++frame) {
        for (int i = 0; i < 100; ++i) {
            world.Update(ids[i], At(i % 10 * 2.0f, i / 10 * 2.0f - frame * 0.02f));
        }
    }
    // 100 colliders over 100 frames make 10000 moves, and fewer than 2000 of them, one in five,
    // may reinsert.
    EXPECT_LT(world.TreeReinsertions(), ids.size() * kFrames / 5);
    EXPECT_GT(world.TreeReinsertions(), 0u);  // they did leave their first boxes
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// What lies in an area, as a player's view asks: exact bounds (not the tree's grown boxes),
// enabled colliders only, and the same order for the same world.
TEST(PhysicsWorld, BoxQueryFindsEnabledCollidersWhoseBoundsOverlap) {
    PhysicsWorld world;
    world.Add(ColliderShape::Box({1, 1}), At(0, 0), ContactRole::Static, 1);      // inside
    world.Add(ColliderShape::Circle(0.5f), At(2.3f, 0), ContactRole::Static, 2);  // reaches x 1.8
    world.Add(ColliderShape::Box({1, 1}), At(3.0f, 0), ContactRole::Static, 3);   // apart
    const ColliderId off =
        world.Add(ColliderShape::Box({1, 1}), At(0, 0.5f), ContactRole::Static, 4);
    world.SetEnabled(off, false);
    world.Add(ColliderShape::Circle(0.1f), At(-1.0f, 0), ContactRole::Moving, 5);  // the cat
    std::vector<std::uint64_t> found;
    // The area ends at x 1.9. The circle reaches in to 1.8, while the box around x 3 starts at
    // 2.5. The disabled box overlaps the area and must still be missing.
    world.QueryBox({{-1.0f, -1.0f}, {1.9f, 1.0f}}, found);
    // Sorted because the test fixes no particular order, just that it repeats; two new queries are
    // then compared unsorted.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::uint64_t>{1, 2, 5}));
    std::vector<std::uint64_t> again;
    world.QueryBox({{-1.0f, -1.0f}, {1.9f, 1.0f}}, again);
    world.QueryBox({{-1.0f, -1.0f}, {1.9f, 1.0f}}, found);
    EXPECT_EQ(found, again) << "repeatable";
    world.QueryBox({{10, 10}, {11, 11}}, found);
    EXPECT_TRUE(found.empty()) << "the answer replaces what was in the vector";
}

}  // namespace
}  // namespace platform
