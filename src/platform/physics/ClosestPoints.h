#pragma once
// Result of a distance query between two colliders (see WorldShape::Closest for the points
// given when the shapes overlap).

#include "platform/math/Vec2.h"

namespace platform {

struct ClosestPoints {
    Vec2 pointA;            // on the surface of A (inside it when even the cores overlap)
    Vec2 pointB;            // on the surface of B (inside it when even the cores overlap)
    float distance = 0.0f;  // 0 when overlapped; +infinity when the query was refused
    bool overlapped = false;
};

}  // namespace platform
