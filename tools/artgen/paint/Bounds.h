/*
 * Holds two corners and returns a new rectangle from each operation. The corners are not kept in
 * order, so Empty has to recognise a reversed pair.
 */
#pragma once
// An axis-aligned rectangle in pixels: the part of a picture a shape can touch.

#include <algorithm>

#include "paint/Vec2.h"

namespace artgen {

struct Bounds {
    Vec2 min;
    Vec2 max;

    static Bounds Around(Vec2 c, Vec2 half) { return {c - half, c + half}; }
    Bounds Grown(float r) const { return {{min.x - r, min.y - r}, {max.x + r, max.y + r}}; }
    Bounds Moved(Vec2 d) const { return {min + d, max + d}; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // An empty operand is not skipped: its corners still widen the result.
    static Bounds Join(const Bounds& a, const Bounds& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }
    // Spans 0 to 4 and 6 to 9 give min 6 and max 4, which Empty reports.
    static Bounds Overlap(const Bounds& a, const Bounds& b) {
        return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    }
};

}  // namespace artgen
