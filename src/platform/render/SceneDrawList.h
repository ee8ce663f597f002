#pragma once
// What one frame of a scene draws through a camera, and in which order: the decisions of
// drawing, kept apart from any device so they can be tested.
//
// Collected: every enabled sprite renderer of the scene that has a sprite with a texture,
// is not fully transparent and whose world bounds touch the camera's view; every live
// particle of the scene's enabled particle systems that is not transparent and touches the
// view (a particle without a sprite is a square of its colour; one whose sprite has no
// texture is left out); and every enabled world-space text of the scene with something to
// show. A tiled sprite renderer gives one item per tile (see SpriteRenderer), in rows from
// the bottom. Sorted by sorting order (lower first, the full 32-bit range), ties by creation
// order, a system's particles together in birth order. Building again reuses the
// list's memory: a steady scene builds without allocating.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/CameraProjection.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/TextDraw.h"

namespace platform {

class Scene;
class ParticleSystem;
class SpriteRenderer;
struct Particle;
class Text;

struct SceneDrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    std::int32_t order = 0;
    std::uint64_t serial = 0;
    std::uint32_t index = 0;  // birth order among one system's particles, or tile number
    QuadDraw quad;            // for sprites
    TextDraw text;            // for texts; views into the Text component
};

class SceneDrawList {
public:
    void Build(const Scene& scene, const CameraProjection& projection);

    std::span<const SceneDrawItem> Items() const { return items_; }
    // Sprites left out this frame for being outside the view.
    std::size_t Culled() const { return culled_; }

    // Where one sprite renderer lands on the target: the rectangle around the pivot's
    // screen point, mirrored about the pivot by flips and negative scales, turned by the
    // world rotation about the pivot.
    static QuadDraw PlaceSprite(const SpriteRenderer& renderer, const CameraProjection& projection);
    // The pieces of a tiled renderer: PlaceSprite's rectangle cut into tiles, each with the
    // part of the picture it shows and the whole rectangle's pivot (so they turn together).
    // Calls add(piece) per tile; returns the number of tiles.
    template <class Add>
    static std::size_t PlaceTiles(const SpriteRenderer& renderer,
                                  const CameraProjection& projection, Add&& add);
    // Where one particle lands: its size high (the sprite's shape sets the width; a square
    // without a sprite), centred on its position, turned by its rotation.
    static QuadDraw PlaceParticle(const Particle& particle, const CameraProjection& projection);
    // The draw call of a world-space text: its box mapped to the target, turned about the
    // object's position, raster pixels scaled to the camera's zoom.
    static TextDraw PlaceText(const Text& text, const CameraProjection& projection);

private:
    struct TileGrid {
        int columns = 0;
        int rows = 0;
        float tileWidth = 0;  // target pixels
        float tileHeight = 0;
    };
    static TileGrid Grid(const SpriteRenderer& renderer, const CameraProjection& projection,
                         const QuadDraw& whole);
    static QuadDraw Piece(const QuadDraw& whole, const TileGrid& grid, int column, int row);
    void AddParticles(const ParticleSystem& system, const CameraProjection& projection);

    std::vector<SceneDrawItem> items_;
    std::size_t culled_ = 0;
};

template <class Add>
std::size_t SceneDrawList::PlaceTiles(const SpriteRenderer& renderer,
                                      const CameraProjection& projection, Add&& add) {
    const QuadDraw whole = PlaceSprite(renderer, projection);
    const TileGrid grid = Grid(renderer, projection, whole);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            add(Piece(whole, grid, column, row));
    return static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
}

}  // namespace platform
