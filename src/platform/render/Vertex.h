#pragma once
// A corner of a triangle for free-form drawing (radial fills, particles, trails).

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace platform {

struct Vertex {
    Vec2 position;  // logical pixels, origin bottom-left, y up
    Color color = Color::White();
    Vec2 uv;  // texture coordinates, 0..1 from the texture's top-left corner
};

}  // namespace platform
