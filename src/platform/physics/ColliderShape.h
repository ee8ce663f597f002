#pragma once
// The local description of one trigger collider on a scene object, as the scene data gives it.

#include "platform/math/Vec2.h"

namespace platform {

enum class ColliderKind { Circle, Box };

// Sizes are in the object's local units; the owner's ShapePose places and scales them.
// Negative radius, size or edge radius values are taken by magnitude; a shape holding a
// non-finite number (or an unknown kind) is refused by every call that takes one.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Circle;
    Vec2 offset;              // centre of the shape in the object's local space
    float radius = 0.5f;      // Circle only
    Vec2 size{1.0f, 1.0f};    // Box only: full width and height
    float edgeRadius = 0.0f;  // Box only: the box grown by this much, with rounded corners
    bool isTrigger = false;

    static constexpr ColliderShape Circle(float radius, Vec2 offset = {}, bool trigger = false) {
        ColliderShape s;
        s.kind = ColliderKind::Circle;
        s.radius = radius;
        s.offset = offset;
        s.isTrigger = trigger;
        return s;
    }

    static constexpr ColliderShape Box(Vec2 size, Vec2 offset = {}, float edgeRadius = 0.0f,
                                       bool trigger = false) {
        ColliderShape s;
        s.kind = ColliderKind::Box;
        s.size = size;
        s.offset = offset;
        s.edgeRadius = edgeRadius;
        s.isTrigger = trigger;
        return s;
    }
};

}  // namespace platform
