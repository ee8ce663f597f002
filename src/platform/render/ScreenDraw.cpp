/*
 * Draws quads that span the whole logical screen: a plain copy, a sideways shift, a flat fill and
 * a repeated tile. Each function builds its own QuadDraw and draws into whatever target the
 * renderer has set, so the caller picks the target first; nothing is kept between calls.
 */
#include "platform/render/ScreenDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {
Rect Whole(const Renderer& renderer) {
    const ScreenSize size = renderer.LogicalSize();
    return {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
}
}  // namespace

void ScreenDraw::Copy(Renderer& renderer, TextureId texture) {
    QuadDraw q;
    q.texture = texture;
    q.rect = Whole(renderer);
    // Replaces what the target holds instead of mixing with it.
    q.blend = BlendMode::None;
    renderer.DrawQuad(q);
}

void ScreenDraw::Shifted(Renderer& renderer, TextureId texture, int dx, Color tint,
                         BlendMode blend) {
    const ScreenSize size = renderer.LogicalSize();
    QuadDraw q;
    q.texture = texture;
    q.rect = Whole(renderer);
    q.rect.x = static_cast<float>(dx);
    q.color = tint;
    q.blend = blend;
    renderer.DrawQuad(q);
    // Limits the strip to the screen when the shift is wider than it. On a 540 wide screen, dx 5
    // fills columns 0 to 5 and dx -5 fills 535 to 540.
    const int gap = std::min(std::abs(dx), size.width);
    if (gap == 0)
        return;
    // The uncovered strip takes the same strip of the picture, unmoved: close to the edge
    // colour, and plain copies stay cheap on the software renderer.
    q.source = {dx > 0 ? 0 : size.width - gap, 0, gap, size.height};
    q.rect = {static_cast<float>(dx > 0 ? 0 : size.width - gap), 0, static_cast<float>(gap),
              static_cast<float>(size.height)};
    renderer.DrawQuad(q);
}

void ScreenDraw::Fill(Renderer& renderer, Color color, BlendMode blend) {
    QuadDraw q;
    q.rect = Whole(renderer);
    q.color = color;
    q.blend = blend;
    renderer.DrawQuad(q);
}

void ScreenDraw::Tile(Renderer& renderer, TextureId texture, float tileWidth, float tileHeight,
                      float offsetX, float offsetY, Color tint, BlendMode blend) {
    // Tiles under one pixel, or NaN, would make the loops below run far too long or never advance
    // properly.
    if (!(tileWidth >= 1.0f) || !(tileHeight >= 1.0f))
        return;
    const ScreenSize size = renderer.LogicalSize();
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // fmod keeps the offset's sign, so a positive remainder is moved back one tile to start at or
    // before the left edge: offset 30 with tiles of 100 starts at -70, offset -30 at -30.
    const float startX = std::fmod(offsetX, tileWidth) - (offsetX > 0 ? tileWidth : 0.0f);
    const float startY = std::fmod(offsetY, tileHeight) - (offsetY > 0 ? tileHeight : 0.0f);
    QuadDraw q;
    q.texture = texture;
    q.color = tint;
    q.blend = blend;
    // Rows from the top (y down), turned into y-up rectangles.
    for (float top = startY; top < h; top += tileHeight) {
        for (float left = startX; left < w; left += tileWidth) {
            // With a height of 960 and tiles of 100, the row at top 0 gets y 860.
            q.rect = {left, h - top - tileHeight, tileWidth, tileHeight};
            renderer.DrawQuad(q);
        }
    }
}

}  // namespace platform
