/*
 * Keeps the list of enabled renderers and works out the colour, size and world box a sprite is
 * drawn with. Enabling appends to the list and disabling goes straight to the remembered index, so
 * neither searches it. WorldBounds is computed afresh from Size, Pivot and the transform on each
 * call, so there is nothing to refresh after a change.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/Transform.h"
#include "platform/render/DrawSerial.h"

namespace platform {

SpriteRenderer::SpriteRenderer() : serial_(DrawSerial::Next()) {}

std::vector<SpriteRenderer*>& SpriteRenderer::Enabled() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

void SpriteRenderer::OnEnable() {
    auto& list = Enabled();
    enabledIndex_ = list.size();
    list.push_back(this);
}

void SpriteRenderer::OnDisable() {
    // Swap-remove: order does not matter, the scene renderer sorts by order and serial.
    auto& list = Enabled();
    if (enabledIndex_ < list.size() && list[enabledIndex_] == this) {
        list[enabledIndex_] = list.back();
        // The moved renderer must learn its new slot, or its own OnDisable would fail the check
        // above and leave it listed. Disabling A in [A, B, C] gives [C, B], with C at index 0.
        list[enabledIndex_]->enabledIndex_ = enabledIndex_;
        list.pop_back();
    }
}

Color SpriteRenderer::DrawColor() const {
    Color tint = Color::White();
    if (auto c = block_.FindColor(Material::kColor))
        tint = *c;
    else if (material_)
        tint = material_->GetColor();
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a};
}

void SpriteRenderer::SetTileSize(Vec2 size) {
    const auto usable = [](float v) { return std::isfinite(v) && v > 0.0f; };
    tileSize_ = usable(size.x) && usable(size.y) ? size : Vec2{};
}

Vec2 SpriteRenderer::Size() const {
    // A size set by hand wins even when it is zero; the flag tells that from one never set.
    if (sizeSet_ || !sprite_)
        return size_;
    return sprite_->WorldSize();
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = transform();
    const Vec2 size = Size();
    const Vec3 scale = t.LossyScale();
    const Vec2 pivot = Pivot();
    // Corners of the drawn rectangle in the object's local space (before scale).
    const float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    const float r = t.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const Vec3 p = t.Position();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first corner seeds all four limits; starting from 0 would stretch the box to the world's
    // origin.
    bool first = true;
    for (float lx : {x0, x1}) {
        for (float ly : {y0, y1}) {
            const float sx = lx * scale.x, sy = ly * scale.y;
            // Scale first, then turn: at scale 1, a quarter turn takes corner (1, 4) to (-4, 1)
            // from p.
            const float wx = p.x + sx * c - sy * s, wy = p.y + sx * s + sy * c;
            if (first) {
                minX = maxX = wx;
                minY = maxY = wy;
                first = false;
            } else {
                minX = std::min(minX, wx);
                maxX = std::max(maxX, wx);
                minY = std::min(minY, wy);
                maxY = std::max(maxY, wy);
            }
        }
    }
    Bounds b;
    b.SetMinMax({minX, minY, p.z}, {maxX, maxY, p.z});
    return b;
}

}  // namespace platform
