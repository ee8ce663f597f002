#pragma once
// An axis-aligned rectangle given by its bottom-left corner and its size. The unit depends
// on where it is used: logical screen pixels (origin bottom-left, y up) for drawing and UI,
// world units for world-space text boxes.

#include <algorithm>

#include "platform/math/Vec2.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr float Right() const { return x + width; }
    constexpr float Top() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Empty when it covers no area (a zero or negative size).
    constexpr bool Empty() const { return !(width > 0.0f && height > 0.0f); }

    // Left and bottom edges are inside, right and top edges outside, so neighbouring
    // rectangles never both contain a point.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Top() && o.y < Top();
    }
    // The common part; an empty rectangle (zero size at the nearest corner) when they do
    // not overlap.
    static constexpr Rect Intersection(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
        const float right = std::min(a.Right(), b.Right()), top = std::min(a.Top(), b.Top());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
};

}  // namespace platform
