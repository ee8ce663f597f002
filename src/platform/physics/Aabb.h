#pragma once
// A 2D axis-aligned box by its corners, the broad phase's working type.

#include <algorithm>

#include "platform/math/Vec2.h"

namespace platform {

struct Aabb {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr Vec2 HalfSize() const { return (max - min) * 0.5f; }

    // The box grown by `margin` on every side.
    constexpr Aabb Grown(float margin) const {
        return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
    }
    // Whether `o` lies inside this box; shared borders count as inside.
    constexpr bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    // Whether the boxes share at least one point; touching borders count.
    constexpr bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace platform
