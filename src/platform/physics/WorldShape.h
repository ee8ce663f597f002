#pragma once
// A collider resolved into world space, and the narrow phase between two of them.
//
// Every collider becomes a rounded box: a (possibly rotated) rectangle "core" grown by a
// radius. A circle is a core of zero size grown by its radius, so one distance routine covers
// every pair of kinds. The placement rules are the ones documented in ShapePose.h.

#include <optional>

#include "platform/math/Vec2.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ShapePose.h"

namespace platform {

struct WorldShape {
    Vec2 center;
    Vec2 axisX{1.0f, 0.0f};  // the core's local x axis in the world (cos, sin of rotation)
    Vec2 halfExtents;        // core half size; zero for a circle
    float radius = 0.0f;     // circle radius or box edge radius

    // The world shape of `shape` placed by `pose`; nothing if either holds a non-finite number
    // or an unknown kind, or if the result overflows. Rotations by whole multiples of 90
    // degrees are exact, so axis-aligned boxes stay axis-aligned.
    static std::optional<WorldShape> Resolve(const ColliderShape& shape, const ShapePose& pose);

    // Smallest axis-aligned box holding the whole shape.
    Aabb Box() const;

    // This shape's share of the touching tolerance: two shapes whose gap is at most the sum of
    // their shares count as touching, which absorbs float noise from rotations and rounded
    // corners. It is 1e-5 of the shape's size plus 1e-6.
    float Tolerance() const;

    // Box() grown by Tolerance(): shapes that may touch have overlapping search boxes.
    Aabb SearchBox() const { return Box().Grown(Tolerance()); }

    // Closest points between two shapes (Box2D's GJK distance on the cores, then the radii).
    // Separated: the nearest point of each surface and their distance. Touching or
    // overlapping (a gap within the tolerance counts): distance 0, overlapped = true, and each
    // point is its own shape's surface point on the line joining the nearest points of the two
    // cores, so the points still show where and along which axis the shapes meet; when even
    // the cores overlap, both points are one common point of the cores. Computed relative to
    // a's centre, so far-scrolled coordinates lose no more precision than they must.
    // Uses Box2D's global GJK counters: call from one thread at a time.
    static ClosestPoints Closest(const WorldShape& a, const WorldShape& b);
};

}  // namespace platform
