#pragma once
// Draws a sprite at its object's transform. Sorting: a lower sorting order is drawn behind
// a higher one (full 32-bit range); equal orders keep creation order.
//
// Size: the drawn size in world units before the transform's scale. It follows the sprite
// (its world size) until SetSize is called; a renderer without a sprite has the size set
// on it (zero by default). Bounds() is the world-space box around the drawn rectangle,
// with the transform's position, lossy scale and rotation applied.
//
// Tiling: with a tile size set, the picture repeats over the drawn size instead of
// stretching over it, one copy per tile size (world units, before the transform's scale),
// laid from the drawn rectangle's bottom-left corner; the last column and row show the part
// of the picture that fits (its left and bottom part), so a floor of any length continues
// its pattern. Flips and rotation act on the whole tiled rectangle. At most kMaxTiles copies
// are drawn: a tile size that would need more is enlarged (keeping its shape) until they fit.
//
// Flipping mirrors the picture about the pivot (a negative scale does the same). Without a
// sprite, or with a sprite without a texture, nothing is drawn.
//
// Material: shared (null means the plain default: alpha blending, white "_Color"). The
// property block belongs to this renderer alone and overrides the material's properties of
// the same name, so one renderer can be recoloured without touching the others. The
// colour drawn is GetColor() x the "_Color" of the block, else of the material.
//
// Every enabled renderer is listed in EnabledRenderers() for the scene renderer. A subclass
// that overrides OnEnable or OnDisable must call this class's version.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer final : public Component {
public:
    static constexpr int kMaxTiles = 1024;

    SpriteRenderer();

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    std::int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }

    Vec2 Size() const;
    void SetSize(Vec2 size) {
        size_ = size;
        sizeSet_ = true;
    }

    // A tile size with a part that is not a finite number above 0 turns tiling off (the
    // default): the picture stretches over the size.
    void SetTileSize(Vec2 size);
    Vec2 TileSize() const { return tileSize_; }
    bool Tiled() const { return tileSize_.x > 0.0f && tileSize_.y > 0.0f; }

    // The pivot's place in the drawn rectangle (from the sprite, centre without one).
    Vec2 Pivot() const { return sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f}; }

    Bounds WorldBounds() const;

    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    MaterialPropertyBlock& PropertyBlock() { return block_; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    // What the drawing uses: the colour with the material colour applied, and the blend.
    Color DrawColor() const;
    BlendMode DrawBlend() const { return material_ ? material_->Blend() : BlendMode::Alpha; }

    // Creation order among everything drawn in sorting order (see DrawSerial).
    std::uint64_t Serial() const { return serial_; }

    // The renderers that are enabled and active, in no particular order.
    static std::span<SpriteRenderer* const> EnabledRenderers() { return Enabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<SpriteRenderer*>& Enabled();

    SpritePtr sprite_;
    Color color_ = Color::White();
    std::int32_t sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    bool sizeSet_ = false;
    Vec2 size_{};
    Vec2 tileSize_{};
    MaterialPtr material_;
    MaterialPropertyBlock block_;
    std::uint64_t serial_ = 0;
    std::size_t enabledIndex_ = 0;  // place in Enabled() while listed
};

}  // namespace platform
