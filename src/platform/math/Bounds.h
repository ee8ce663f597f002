#pragma once
// An axis-aligned box given by its centre and half size (extents), as sprite bounds are.

#include <algorithm>

#include "platform/math/Vec3.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }

    void SetMinMax(Vec3 min, Vec3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }

    // Grows this box to contain another one.
    void Encapsulate(const Bounds& o) {
        Vec3 mn = Min(), mx = Max(), omn = o.Min(), omx = o.Max();
        SetMinMax({std::min(mn.x, omn.x), std::min(mn.y, omn.y), std::min(mn.z, omn.z)},
                  {std::max(mx.x, omx.x), std::max(mx.y, omx.y), std::max(mx.z, omx.z)});
    }
};

}  // namespace platform
