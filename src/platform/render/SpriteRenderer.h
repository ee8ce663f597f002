#pragma once
// Draws a sprite at its object's transform. Sorting: a lower sorting order is drawn behind
// a higher one (full 32-bit range); equal orders keep creation order.
//
// Size: the drawn size in world units before the transform's scale. It follows the sprite
// (its world size) until SetSize is called; a renderer without a sprite has the size set
// on it (zero by default). Bounds() is the world-space box around the drawn rectangle,
// with the transform's position, lossy scale and rotation applied.

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Component {
public:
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

    // The pivot's place in the drawn rectangle (from the sprite, centre without one).
    Vec2 Pivot() const { return sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f}; }

    Bounds WorldBounds() const;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    std::int32_t sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    bool sizeSet_ = false;
    Vec2 size_{};
};

}  // namespace platform
