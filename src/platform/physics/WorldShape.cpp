/*
 * Places a collider in the world as a rounded box and measures the gap between two such boxes.
 * Resolve does the full work and keeps the turned offset, box half size and tolerance. MoveTo
 * reuses these when only the position changes, and returns false when the caller has to go back to
 * Resolve. Closest rebuilds both cores around the first shape's centre, lets Box2D measure between
 * them, and only then applies the radii and tolerances.
 */
#include "platform/physics/WorldShape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The relative part grows with the shape, and the absolute part keeps a zero-size shape's
// tolerance above zero. A larger half side of 10 gives 1e-4 + 1e-6 = 1.01e-4.
constexpr float kRelativeTolerance = 1e-5f;
constexpr float kAbsoluteTolerance = 1e-6f;

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// cos/sin of an angle in degrees; quarter turns come out exact so that rotating a box by 90
// degrees does not leave it a hair off axis (and touching boxes still touch).
Vec2 Direction(float degrees) {
    // fmod keeps the sign of the angle, so -90 stays -90 here and becomes 270 below, reaching the
    // exact branch.
    double turn = std::fmod(static_cast<double>(degrees), 360.0);
    if (turn < 0.0)
        turn += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, hence the second test.
    if (turn == 0.0 || turn == 360.0)
        return {1.0f, 0.0f};
    if (turn == 90.0)
        return {0.0f, 1.0f};
    if (turn == 180.0)
        return {-1.0f, 0.0f};
    if (turn == 270.0)
        return {0.0f, -1.0f};
    const double radians = turn * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// The core of a shape as a vertex cloud for GJK, relative to `origin`. Degenerate cores (a
// point or a segment) get only their distinct vertices.
struct Core {
    b2Vec2 vertices[4];
    int32 count = 0;
};

Core CoreOf(const WorldShape& s, Vec2 origin) {
    const Vec2 c = s.Center() - origin;
    const Vec2 half = s.HalfExtents();
    const Vec2 ax = s.AxisX() * half.x;
    // The core's y axis is its x axis turned a quarter turn: (x, y) becomes (-y, x).
    const Vec2 ay = Vec2{-s.AxisX().y, s.AxisX().x} * half.y;
    const auto put = [](Core& core, Vec2 p) { core.vertices[core.count++] = {p.x, p.y}; };
    Core core;
    if (half.x == 0.0f && half.y == 0.0f) {
        put(core, c);
    } else if (half.y == 0.0f) {
        put(core, c - ax);
        put(core, c + ax);
    } else if (half.x == 0.0f) {
        put(core, c - ay);
        put(core, c + ay);
    } else {
        put(core, c - ax - ay);
        put(core, c + ax - ay);
        put(core, c + ax + ay);
        put(core, c - ax + ay);
    }
    return core;
}

}  // namespace

std::optional<WorldShape> WorldShape::Resolve(const ColliderShape& shape, const ShapePose& pose,
                                              const WorldShape* previous) {
    if (shape.kind != ColliderKind::Circle && shape.kind != ColliderKind::Box)
        return std::nullopt;
    if (!IsFinite(shape.offset) || !IsFinite(shape.size) || !std::isfinite(shape.radius) ||
        !std::isfinite(shape.edgeRadius) || !IsFinite(pose.position) ||
        !std::isfinite(pose.rotationDegrees) || !IsFinite(pose.scale)) {
        return std::nullopt;
    }
    WorldShape w;
    w.rotationDegrees_ = pose.rotationDegrees;
    // Angles are compared exactly; 450 after 90 is worked out afresh, with the same result.
    w.axisX_ = previous != nullptr && previous->rotationDegrees_ == pose.rotationDegrees
                   ? previous->axisX_
                   : Direction(pose.rotationDegrees);
    const Vec2 axis = w.axisX_;
    w.scale_ = pose.scale;
    const Vec2 local{shape.offset.x * pose.scale.x, shape.offset.y * pose.scale.y};
    // Scaling comes before turning: offset (2, 0) at scale (1.5, 1) and 90 degrees becomes (3, 0),
    // then (0, 3).
    w.placedOffset_ =
        Vec2{axis.x * local.x - axis.y * local.y, axis.y * local.x + axis.x * local.y};
    w.center_ = pose.position + w.placedOffset_;
    const float radiusScale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    if (shape.kind == ColliderKind::Circle) {
        w.radius_ = std::fabs(shape.radius) * radiusScale;
    } else {
        w.halfExtents_ = {std::fabs(shape.size.x * pose.scale.x) * 0.5f,
                          std::fabs(shape.size.y * pose.scale.y) * 0.5f};
        w.radius_ = std::fabs(shape.edgeRadius) * radiusScale;
    }
    const float c = std::fabs(axis.x);
    const float s = std::fabs(axis.y);
    // The radius is added after the turn because rounding reaches equally far in every direction.
    // Half extents (2, 1) at 90 degrees give (1 + radius, 2 + radius).
    const Vec2 half{c * w.halfExtents_.x + s * w.halfExtents_.y + w.radius_,
                    s * w.halfExtents_.x + c * w.halfExtents_.y + w.radius_};
    w.boxHalf_ = half;
    w.box_ = {w.center_ - half, w.center_ + half};
    w.tolerance_ = kRelativeTolerance * std::max(half.x, half.y) + kAbsoluteTolerance;
    // Finite inputs can still overflow when multiplied or added, so the results are checked too.
    if (!IsFinite(w.center_) || !IsFinite(w.box_.min) || !IsFinite(w.box_.max)) {
        return std::nullopt;
    }
    return w;
}

bool WorldShape::MoveTo(const ShapePose& pose) {
    if (pose.rotationDegrees != rotationDegrees_ || !(pose.scale == scale_) ||
        !IsFinite(pose.position))
        return false;
    const Vec2 center = pose.position + placedOffset_;
    const Aabb box{center - boxHalf_, center + boxHalf_};
    // Members are written only after this check, so a sum that overflows leaves the shape
    // untouched.
    if (!IsFinite(center) || !IsFinite(box.min) || !IsFinite(box.max))
        return false;
    center_ = center;
    box_ = box;
    return true;
}

ClosestPoints WorldShape::Closest(const WorldShape& a, const WorldShape& b) {
    const Vec2 origin = a.center_;
    const Core coreA = CoreOf(a, origin);
    const Core coreB = CoreOf(b, origin);

    b2DistanceInput input;
    // The proxy keeps a pointer to these vertices, so both cores must outlive the b2Distance call.
    input.proxyA.Set(coreA.vertices, coreA.count, 0.0f);
    input.proxyB.Set(coreB.vertices, coreB.count, 0.0f);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;  // the radii are applied below, so overlaps keep useful points
    b2SimplexCache cache;
    // A zero count makes GJK start afresh instead of from an earlier simplex.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);

    const Vec2 nearA{output.pointA.x, output.pointA.y};
    const Vec2 nearB{output.pointB.x, output.pointB.y};
    const float coreDistance = output.distance;
    const float radii = a.radius_ + b.radius_;

    ClosestPoints result;
    // Dividing by a zero distance would give no direction. For circles of radius 1 and 2 with
    // centres 5 apart, the points lie 1 and 3 along the line, leaving a gap of 2.
    if (coreDistance > 0.0f) {
        const Vec2 normal = (nearB - nearA) / coreDistance;
        result.pointA = nearA + normal * a.radius_;
        result.pointB = nearB - normal * b.radius_;
    } else {
        result.pointA = nearA;
        result.pointB = nearB;
    }
    result.pointA += origin;
    result.pointB += origin;
    // A gap within the summed tolerances is reported as 0, so a positive distance never comes with
    // overlapped set.
    if (coreDistance > radii + a.tolerance_ + b.tolerance_) {
        result.distance = coreDistance - radii;
        result.overlapped = false;
    } else {
        result.distance = 0.0f;
        result.overlapped = true;
    }
    return result;
}

}  // namespace platform
