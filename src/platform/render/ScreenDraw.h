#pragma once
// Whole-screen drawing steps the effects are built from. Sizes are the renderer's logical
// picture; positions logical pixels (origin bottom-left).

#include "platform/render/Renderer.h"

namespace platform {

class ScreenDraw {
public:
    // The whole of `texture` over the whole target, unchanged (alpha included).
    static void Copy(Renderer& renderer, TextureId texture);
    // The whole of `texture` over the whole target, moved `dx` pixels right, tinted and
    // blended. The columns the move uncovers repeat the picture's edge, so nothing of the
    // target is left undrawn.
    static void Shifted(Renderer& renderer, TextureId texture, int dx, Color tint, BlendMode blend);
    // A plain colour over the whole target.
    static void Fill(Renderer& renderer, Color color, BlendMode blend);
    // `texture` repeated over the whole target in tiles of tileWidth x tileHeight pixels
    // starting at the top-left corner plus (offsetX, offsetY) (taken modulo the tile).
    // Nothing for a tile under 1 pixel.
    static void Tile(Renderer& renderer, TextureId texture, float tileWidth, float tileHeight,
                     float offsetX, float offsetY, Color tint, BlendMode blend);
};

}  // namespace platform
