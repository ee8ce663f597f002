#pragma once
// A picture: a region of a texture with a pivot and a pixels-per-unit scale. Sprites are
// shared, immutable data; renderers and UI images hold them by shared pointer (null draws
// nothing).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"

namespace platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Nine-slice border in texture pixels: the corners keep their size when a UI image
// stretches the sprite, the edges stretch one way and the middle both. All 0: no slicing.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;
    std::uint32_t texture = 0;  // the renderer's texture id (TextureId); 0 = none
    PixelRect rect;             // in texture pixels from the top-left corner, as files store them
    Vec2 pivot{0.5f, 0.5f};     // in the rect, 0..1 from the bottom-left corner
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    // No texture yet: its picture is decoded at its first draw (SpriteLibrary::Drawable).
    bool deferred = false;
    // The frame it was last asked to draw in (SpriteLibrary::Drawable), so that a picture
    // not shown for long can give its texture back; bookkeeping, no part of the picture.
    mutable std::uint64_t lastShown = 0;

    // Size in world units when drawn at scale 1.
    Vec2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
