#pragma once
// The pictures of the presentation test scene, drawn in code into one texture atlas so the
// scene needs no art files: white shapes that show tints, mirrored and turned shapes that
// show flips and rotation, and a floor tile.

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace game::showcase {

enum class AtlasPicture { Card, Disc, Arrow, Paw, Floor, CatHead, Count };

class ShowcaseAtlas {
public:
    static constexpr int kCell = 64;  // every picture is one 64 x 64 cell
    // Pixels around each cell, copied from its edge: a smoothly scaled picture samples a
    // little beyond its edge, and must find its own colours there, not its neighbour's.
    static constexpr int kGutter = 2;
    static constexpr int kStride = kCell + 2 * kGutter;
    static constexpr int kColumns = 4;

    static platform::Image Draw();
    // The picture's cell, in pixels from the atlas's top-left corner.
    static platform::PixelRect Region(AtlasPicture picture);
};

}  // namespace game::showcase
