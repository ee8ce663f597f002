#pragma once
// A collider resolved into world space, and the narrow phase between two of them.
//
// Every collider becomes a rounded box: a (possibly rotated) rectangle "core" grown by a
// radius. A circle is a core of zero size grown by its radius, so one distance routine covers
// every pair of kinds. The placement rules are the ones documented in ShapePose.h.

#include <algorithm>
#include <optional>

#include "platform/math/Vec2.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ShapePose.h"

namespace platform {

class WorldShape {
public:
    // The world shape of `shape` placed by `pose`; nothing if either holds a non-finite number
    // or an unknown kind, or if the result overflows. Rotations by whole multiples of 90
    // degrees are exact, so axis-aligned boxes stay axis-aligned. `previous`, when given, is
    // only a cache: its rotation is reused if the angle did not change (scrolling never turns
    // anything, and the trigonometry is the dearest part of an update).
    static std::optional<WorldShape> Resolve(const ColliderShape& shape, const ShapePose& pose,
                                             const WorldShape* previous = nullptr);

    // Moves this shape to `pose` when the pose neither turns nor scales it (the scroll): the
    // same numbers Resolve would give, without working out the shape again. False, and the
    // shape unchanged, when it turns or scales, or on a non-finite position: Resolve decides.
    bool MoveTo(const ShapePose& pose);

    Vec2 Center() const { return center_; }
    Vec2 AxisX() const { return axisX_; }              // the core's x axis: (cos, sin)
    Vec2 HalfExtents() const { return halfExtents_; }  // core half size; zero for a circle
    float Radius() const { return radius_; }           // circle radius or box edge radius

    // Smallest axis-aligned box holding the whole shape.
    const Aabb& Box() const { return box_; }
    // The larger half side of Box().
    float Size() const { return std::max(box_.max.x - center_.x, box_.max.y - center_.y); }

    // This shape's share of the touching tolerance: two shapes whose gap is at most the sum of
    // their shares count as touching, which absorbs float noise from rotations and rounded
    // corners. It is 1e-5 of Size() plus 1e-6.
    float Tolerance() const { return tolerance_; }

    // Box() grown by Tolerance(): shapes that may touch have overlapping search boxes.
    Aabb SearchBox() const { return box_.Grown(tolerance_); }

    // False when the shapes' boxes lie so far apart that Closest is sure to find them apart:
    // a cheap test before it. The boxes are compared with twice the shapes' tolerances, so
    // the float noise of the distance routine can never make a pair this skips touch.
    static bool MayTouch(const WorldShape& a, const WorldShape& b) {
        return a.box_.Grown(2.0f * (a.tolerance_ + b.tolerance_)).Overlaps(b.box_);
    }
    // Closest points between two shapes (Box2D's GJK distance on the cores, then the radii).
    // Separated: the nearest point of each surface and their distance. Touching or
    // overlapping (a gap within the tolerance counts): distance 0, overlapped = true, and each
    // point is its own shape's surface point on the line joining the nearest points of the two
    // cores, so the points still show where and along which axis the shapes meet; when even
    // the cores overlap, both points are one common point of the cores. Computed relative to
    // a's centre, so far-scrolled coordinates lose no more precision than they must.
    // Uses Box2D's global GJK counters: call from one thread at a time.
    static ClosestPoints Closest(const WorldShape& a, const WorldShape& b);

private:
    Vec2 center_;
    Vec2 axisX_{1.0f, 0.0f};
    Vec2 halfExtents_;
    float radius_ = 0.0f;
    float rotationDegrees_ = 0.0f;  // what axisX_ was made from
    Vec2 scale_{1.0f, 1.0f};        // the pose's scale
    Vec2 placedOffset_;             // the shape's offset, scaled and turned by the pose
    Vec2 boxHalf_;                  // half the size of box_
    Aabb box_;
    float tolerance_ = 0.0f;
};

}  // namespace platform
