#pragma once
// Where a collider's owning object stands in the world this frame.
//
// A ColliderShape is placed like this:
//   centre      = position + Rotate(offset * scale)   (offset scaled per axis, then rotated)
//   box size    = (|size.x * scale.x|, |size.y * scale.y|), rotated with the object
//   circle radius and box edge radius are multiplied by max(|scale.x|, |scale.y|)
// So a negative scale mirrors the offset but not the shape itself (circles and boxes are
// symmetric), and a non-uniformly scaled circle stays a circle big enough for the larger axis.

#include "platform/math/Vec2.h"

namespace platform {

struct ShapePose {
    Vec2 position;
    float rotationDegrees = 0.0f;  // about z, counter-clockwise with y pointing up
    Vec2 scale{1.0f, 1.0f};        // lossy world scale of the object
};

}  // namespace platform
