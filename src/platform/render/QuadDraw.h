#pragma once
// One rectangle to draw, as the renderer takes it: a texture region (or a plain colour)
// placed on the current target, optionally turned and mirrored. Sprites and UI images
// both come down to this.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureId.h"

namespace platform {

struct QuadDraw {
    TextureId texture = kNoTexture;  // kNoTexture: a rectangle of plain `color`
    // Region of the texture in pixels from its top-left corner; an empty one means all of it.
    PixelRect source;
    // Where, before rotation: logical pixels, origin bottom-left, y up.
    Rect rect;
    // The point the rotation turns about, in pixels from the rect's bottom-left corner.
    Vec2 pivot;
    float rotation = 0.0f;  // degrees counter-clockwise
    bool flipX = false;     // the picture mirrored inside the rect
    bool flipY = false;
    Color color = Color::White();  // multiplies the texture, alpha included
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace platform
