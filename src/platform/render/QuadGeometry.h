#pragma once
// The geometry of a turned quad, for renderers that draw quads as triangles or from turned
// copies. Logical pixels, origin bottom-left, y up; turns counter-clockwise.

#include <array>

#include "platform/math/Vec2.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/TextureId.h"
#include "platform/render/Vertex.h"

namespace platform {

class QuadGeometry {
public:
    // Two triangles over Corners().
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};

    // The corners after the turn about the pivot (bottom-left, bottom-right, top-right,
    // top-left as drawn), with the quad's colour and the texture coordinates of its source
    // region (all of a texture of this size when the region is empty), flips applied.
    static std::array<Vertex, 4> Corners(const QuadDraw& quad, TextureSize texture);

    // Where the rectangle's centre lands after the turn about the pivot.
    static Vec2 TurnedCenter(const QuadDraw& quad);

    // The whole-pixel box a width x height rectangle fits in once turned by `degrees`.
    static TextureSize TurnedBox(int width, int height, float degrees);
};

}  // namespace platform
