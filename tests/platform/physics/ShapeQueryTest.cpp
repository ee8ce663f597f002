/*
 * Checks the distance and overlap queries between two posed shapes against closest points worked
 * out by hand. A fixed table and a generated set of circles resting on turned faces feed two
 * tests: one asks the public queries both ways round, the other resolves the same pairs and checks
 * that the cheap box test lets touching ones through. The remaining tests cover deep overlap,
 * where no closest pair is unique, and bad numbers, which have to be refused with a logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldShape.h"

namespace platform {
namespace {

// A 2 by 2 box has its corners kRoot2 from its centre. A step of length 1 along the diagonal moves
// kHalfRoot2 on each axis.
constexpr float kRoot2 = 1.41421356f;
constexpr float kHalfRoot2 = 0.70710678f;

ColliderShape Circle(float radius, Vec2 offset = {}) {
    return ColliderShape::Circle(radius, offset);
}
ColliderShape Box(float w, float h, Vec2 offset = {}, float edge = 0.0f) {
    return ColliderShape::Box({w, h}, offset, edge);
}
ShapePose At(float x, float y, float degrees = 0.0f, Vec2 scale = {1.0f, 1.0f}) {
    return {{x, y}, degrees, scale};
}

struct Points {
    Vec2 a;
    Vec2 b;
};

// One pair of shapes with the expected answer. The points are in world space, a on shapeA and b on
// shapeB, and an overlapping pair has distance 0.
struct QueryCase {
    std::string name;
    ColliderShape shapeA;
    ShapePose poseA;
    ColliderShape shapeB;
    ShapePose poseB;
    bool overlapped;
    float distance;
    std::optional<Points> points;  // left out where the closest points are not unique
    // Rows far from the origin need more room: near 10000 neighbouring floats are about 0.001
    // apart, so the far-scrolled circles use 2e-3.
    float tolerance = 1e-4f;
};

// Whether p lies in (or on) the shape, probed with a zero-radius circle.
bool Inside(Vec2 p, const ColliderShape& shape, const ShapePose& pose) {
    // Touching counts as overlap, so a point right on the outline is inside too.
    return PhysicsWorld::Overlap(Circle(0.0f), At(p.x, p.y), shape, pose);
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

const std::vector<QueryCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; callers copy the table before they add rows.
    static const std::vector<QueryCase> cases = {
        // circle / circle
        {"circles apart", Circle(1), At(0, 0), Circle(1), At(3, 0), false, 1,
         Points{{1, 0}, {2, 0}}},
        {"circles overlapping give surface points along the centre line", Circle(1), At(0, 0),
         Circle(1), At(1.5f, 0), true, 0, Points{{1, 0}, {0.5f, 0}}},
        {"circles touching", Circle(1), At(0, 0), Circle(2), At(3, 0), true, 0,
         Points{{1, 0}, {1, 0}}},
        {"concentric circles meet at the centre", Circle(1), At(0, 0), Circle(0.5f), At(0, 0), true,
         0, Points{{0, 0}, {0, 0}}},
        {"offset is scaled then rotated", Circle(0.5f, {1, 0.5f}), At(0, 0, 90, {2, 2}), Circle(1),
         At(-1, 5), false, 1, Points{{-1, 3}, {-1, 4}}},
        {"non-uniform scale: offset per axis, circle by the larger axis", Circle(1, {0, 1}),
         At(0, 0, 0, {1, -3}), Circle(0), At(5, -3), false, 2, Points{{3, -3}, {5, -3}}},
        {"negative scale mirrors the offset", Circle(1, {2, 0}), At(0, 0, 0, {-1, 1}), Circle(1),
         At(-5, 0), false, 1, Points{{-3, 0}, {-4, 0}}},
        {"far-scrolled circles keep their precision", Circle(1), At(0, 10000), Circle(1),
         At(3, 10000), false, 1, Points{{1, 10000}, {2, 10000}}, 2e-3f},

        // circle / box
        {"box face to circle", Box(2, 2), At(0, 0), Circle(1), At(3, 0), false, 1,
         Points{{1, 0}, {2, 0}}},
        {"box corner to circle", Box(2, 2), At(0, 0), Circle(1), At(2, 2), false, kRoot2 - 1,
         Points{{1, 1}, {2 - kHalfRoot2, 2 - kHalfRoot2}}},
        {"rotated box corner", Box(2, 2), At(0, 0, 45), Circle(0), At(3, 0), false, 3 - kRoot2,
         Points{{kRoot2, 0}, {3, 0}}},
        {"rotated box corner touching a circle", Box(2, 2), At(0, 0, 45), Circle(1),
         At(1 + kRoot2, 0), true, 0, Points{{kRoot2, 0}, {kRoot2, 0}}},
        {"box size is scaled before the rotation", Box(1, 1), At(0, 0, 90, {4, 2}), Circle(0),
         At(0, 3), false, 1, Points{{0, 2}, {0, 3}}},
        {"negative scale mirrors a box offset", Box(2, 1, {1, 0}), At(0, 0, 0, {-2, 1}), Circle(0),
         At(1, 0), false, 1, Points{{0, 0}, {1, 0}}},
        {"edge radius grows a box", Box(2, 2, {}, 0.5f), At(0, 0), Circle(0), At(3, 0), false, 1.5f,
         Points{{1.5f, 0}, {3, 0}}},
        {"edge radius rounds the corners", Box(2, 2, {}, 0.5f), At(0, 0), Circle(0), At(3, 3),
         false, 2 * kRoot2 - 0.5f, Points{{1 + 0.5f * kHalfRoot2, 1 + 0.5f * kHalfRoot2}, {3, 3}}},
        {"edge radius scales by the larger axis", Box(2, 2, {}, 0.5f), At(0, 0, 0, {2, 1}),
         Circle(0), At(0, 4), false, 2, Points{{0, 2}, {0, 4}}},
        {"point just off a face", Box(2, 2), At(0, 0), Circle(0), At(1.001f, 0), false, 0.001f,
         Points{{1, 0}, {1.001f, 0}}, 1e-5f},
        {"point on a face touches", Box(2, 2), At(0, 0), Circle(0), At(1, 0.3f), true, 0,
         Points{{1, 0.3f}, {1, 0.3f}}},
        {"zero-width box is a segment", Box(2, 0), At(0, 0), Circle(0), At(0.5f, 1), false, 1,
         Points{{0.5f, 0}, {0.5f, 1}}},
        {"zero scale leaves a point", Box(2, 2), At(0, 0, 0, {0, 0}), Circle(1), At(3, 0), false, 2,
         Points{{0, 0}, {2, 0}}},
        {"circle inside a box", Box(4, 4), At(0, 0), Circle(0.5f), At(0.5f, 0.5f), true, 0,
         Points{{0.5f, 0.5f}, {0.5f, 0.5f}}},

        // box / box
        {"boxes apart, one rotated", Box(2, 2), At(0, 0), Box(2, 2), At(4, 0, 45), false,
         3 - kRoot2, Points{{1, 0}, {4 - kRoot2, 0}}},
        {"boxes touching along a face", Box(2, 2), At(0, 0), Box(2, 2), At(2, 0.5f), true, 0,
         std::nullopt},
        {"quarter-turned boxes touching", Box(4, 2), At(0, 0, 90), Box(2, 2), At(2, 0), true, 0,
         std::nullopt},
        {"quarter-turned boxes with a gap", Box(4, 2), At(0, 0, -270), Box(2, 2), At(2.01f, 0),
         false, 0.01f, std::nullopt},
        {"far-scrolled boxes touching", Box(2, 2), At(0, 10000), Box(2, 2), At(2, 10000), true, 0,
         std::nullopt},
        {"edge radius overlaps boxes whose cores are apart", Box(2, 2, {}, 0.5f), At(0, 0),
         Box(2, 2), At(2.3f, 2.3f), true, 0,
         Points{{1 + 0.5f * kHalfRoot2, 1 + 0.5f * kHalfRoot2}, {1.3f, 1.3f}}},
        {"rounded boxes corner to corner", Box(2, 2, {}, 0.5f), At(0, 0), Box(2, 2, {}, 0.25f),
         At(3, 3), false, kRoot2 - 0.75f,
         Points{{1 + 0.5f * kHalfRoot2, 1 + 0.5f * kHalfRoot2},
                {2 - 0.25f * kHalfRoot2, 2 - 0.25f * kHalfRoot2}}},
        {"box deep inside a box", Box(4, 4), At(0, 0), Box(1, 1), At(0.5f, 0), true, 0,
         std::nullopt},
    };
    return cases;
}

// A circle resting on a face of a box turned by an arbitrary angle: float rounding puts the
// gap a few ulps either side of zero, and it must still count as touching.
std::vector<QueryCase> RotatedFaceCases() {
    std::vector<QueryCase> cases;
    for (const float degrees : {1.0f, 20.0f, 37.0f, 123.0f, 301.0f}) {
        // Worked in double, so that the rounding to float happens once, at the end.
        const double radians = degrees * 3.14159265358979 / 180.0;
        // The outward direction of the box's +x face after the turn. The box is 2 wide, so this
        // unit vector is also the middle of that face, and therefore the expected touching point
        // for both shapes.
        const Vec2 normal{static_cast<float>(std::cos(radians)),
                          static_cast<float>(std::sin(radians))};
        // Half the box width plus the radius: 1 + 0.7.
        const Vec2 center = normal * 1.7f;
        cases.push_back({"circle on a face turned " + std::to_string(degrees), Box(2, 2),
                         At(0, 0, degrees), Circle(0.7f), At(center.x, center.y), true, 0,
                         Points{normal, normal}});
    }
    return cases;
}

TEST(ShapeQuery, DistanceAndOverlapMatchTheGeometryBothWaysRound) {
    std::vector<QueryCase> all = Cases();
    for (QueryCase& c : RotatedFaceCases())
        all.push_back(std::move(c));
    for (const QueryCase& c : all) {
        SCOPED_TRACE(c.name);
        // Asked both ways round because the answer must not depend on which shape comes first;
        // swapping the arguments swaps pointA and pointB as well.
        const ClosestPoints ab = PhysicsWorld::Distance(c.shapeA, c.poseA, c.shapeB, c.poseB);
        const ClosestPoints ba = PhysicsWorld::Distance(c.shapeB, c.poseB, c.shapeA, c.poseA);
        for (const ClosestPoints& r : {ab, ba}) {
            EXPECT_EQ(r.overlapped, c.overlapped);
            EXPECT_NEAR(r.distance, c.distance, c.tolerance);
        }
        EXPECT_EQ(PhysicsWorld::Overlap(c.shapeA, c.poseA, c.shapeB, c.poseB), c.overlapped);
        EXPECT_EQ(PhysicsWorld::Overlap(c.shapeB, c.poseB, c.shapeA, c.poseA), c.overlapped);
        // Boxes that share a stretch of face have many equally close pairs, so those rows give no
        // points and rely on the checks further down.
        if (c.points) {
            ExpectNear(ab.pointA, c.points->a, c.tolerance, "point on A");
            ExpectNear(ab.pointB, c.points->b, c.tolerance, "point on B");
            ExpectNear(ba.pointA, c.points->b, c.tolerance, "point on B, swapped");
            ExpectNear(ba.pointB, c.points->a, c.tolerance, "point on A, swapped");
        }
        // Whatever the case, each point belongs to its own shape, and apart shapes are as far
        // apart as their points.
        EXPECT_TRUE(Inside(ab.pointA, c.shapeA, c.poseA));
        EXPECT_TRUE(Inside(ab.pointB, c.shapeB, c.poseB));
        // Left out for overlaps, where the distance is 0 but the points may differ: circles of
        // radius 1 with centres 1.5 apart report {1, 0} and {0.5, 0}.
        if (!c.overlapped) {
            EXPECT_NEAR(Vec2::Distance(ab.pointA, ab.pointB), ab.distance, c.tolerance);
        }
    }
}

// The contact search skips pairs whose boxes are apart before it measures them: every pair
// the distance finds touching must pass that test, at the edge of the touching tolerance too.
TEST(ShapeQuery, TheBoxTestNeverSkipsAPairThatTouches) {
    std::vector<QueryCase> all = Cases();
    for (QueryCase& c : RotatedFaceCases())
        all.push_back(std::move(c));
    const struct {
        const char* name;
        ColliderShape shape;
        float degrees;
    } movers[] = {
        {"circle", Circle(0.3f), 0.0f},
        {"box", Box(0.6f, 0.2f), 0.0f},
        {"turned box", Box(0.6f, 0.2f, {0.1f, 0.0f}, 0.05f), 37.0f},
    };
    // Each mover slides in tiny steps from clearly apart to overlapping a turned box.
    for (const auto& m : movers) {
        for (int step = 0; step <= 400; ++step) {
            const float x = 1.2f - static_cast<float>(step) * 2.5e-4f;
            // This test reads just the name, shapes and poses of a row. The expected overlap,
            // distance and points only fill the struct here.
            all.push_back({m.name, m.shape, At(x, 0.05f, m.degrees), Box(1, 1, {}, 0.1f),
                           At(0, 0, 12.0f), false, 0, std::nullopt});
        }
    }
    int touching = 0;
    for (const QueryCase& c : all) {
        SCOPED_TRACE(c.name);
        const auto a = WorldShape::Resolve(c.shapeA, c.poseA);
        const auto b = WorldShape::Resolve(c.shapeB, c.poseB);
        ASSERT_TRUE(a && b);
        // The measured result decides, not the value in the table, since the rule under test ties
        // the box test to what the distance query itself finds.
        const bool overlapped = WorldShape::Closest(*a, *b).overlapped;
        touching += overlapped ? 1 : 0;
        // The rule runs one way. A pair that is apart may still pass the box test, which costs a
        // needless measurement, but a touching pair that failed it would be a lost contact.
        if (overlapped) {
            EXPECT_TRUE(WorldShape::MayTouch(*a, *b));
            EXPECT_TRUE(WorldShape::MayTouch(*b, *a));
        }
    }
    // Without a single touching pair the loop above would have checked nothing.
    EXPECT_GT(touching, 0);
    // Far apart, it does skip.
    const auto near = WorldShape::Resolve(Circle(1), At(0, 0));
    // The radii add up to 2, so the gap is 0.01: any slack in the box test has to be smaller than
    // that.
    const auto far = WorldShape::Resolve(Circle(1), At(2.01f, 0));
    ASSERT_TRUE(near && far);
    EXPECT_FALSE(WorldShape::MayTouch(*near, *far));
}

// The small box has its centre well inside the big one, so even without the edge radius the two
// overlap and there is no gap to measure. The query then has to settle on one common point for
// both shapes, and Inside checks that it belongs to each.
TEST(ShapeQuery, DeeplyOverlappingCoresShareOnePointInsideBoth) {
    const ColliderShape big = Box(4, 4);
    const ColliderShape small = Box(1, 1, {}, 0.2f);
    const ShapePose bigPose = At(0, 0, 30);
    const ShapePose smallPose = At(0.5f, -0.25f, 10);
    const ClosestPoints r = PhysicsWorld::Distance(big, bigPose, small, smallPose);
    ASSERT_TRUE(r.overlapped);
    ExpectNear(r.pointA, r.pointB, 1e-5f, "shared point");
    EXPECT_TRUE(Inside(r.pointA, big, bigPose));
    EXPECT_TRUE(Inside(r.pointA, small, smallPose));
}

TEST(ShapeQuery, NonFiniteInputIsRefusedWithAnError) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts as a valid circle and changes the kind alone, so nothing else can be the reason for
    // the refusal.
    ColliderShape badKind = Circle(1);
    badKind.kind = static_cast<ColliderKind>(7);
    // Each row spoils one thing. In the overflow row the size and the scale are both finite, but
    // 1e30 times 1e30 is beyond the largest float, about 3.4e38, so checking the inputs one by one
    // would not catch it.
    const struct {
        const char* name;
        ColliderShape shape;
        ShapePose pose;
    } bad[] = {
        {"NaN radius", Circle(nan), At(0, 0)},
        {"infinite box size", Box(inf, 1), At(0, 0)},
        {"NaN edge radius", Box(1, 1, {}, nan), At(0, 0)},
        {"NaN offset", Circle(1, {nan, 0}), At(0, 0)},
        {"NaN position", Circle(1), At(0, nan)},
        {"infinite rotation", Circle(1), At(0, 0, inf)},
        {"NaN scale", Circle(1), At(0, 0, 0, {1, nan})},
        {"scale overflowing the size", Box(1e30f, 1), At(0, 0, 0, {1e30f, 1})},
        {"unknown kind", badKind, At(0, 0)},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        LogCapture capture;
        const ClosestPoints r = PhysicsWorld::Distance(b.shape, b.pose, Circle(1), At(0, 0));
        EXPECT_FALSE(r.overlapped);
        // An infinite distance reads as "far away" to a caller that compares it with a limit,
        // where 0 would look like a touch.
        EXPECT_EQ(r.distance, std::numeric_limits<float>::infinity());
        // Here the bad shape comes second, so both argument positions are covered.
        EXPECT_FALSE(PhysicsWorld::Overlap(Circle(1), At(0, 0), b.shape, b.pose));
        // One error from Distance and one from Overlap; the capture is made anew for each row.
        EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);
    }
}

}  // namespace
}  // namespace platform
