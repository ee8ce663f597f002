#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace platform {

QuadDraw SceneDrawList::PlaceSprite(const SpriteRenderer& r, const CameraProjection& projection) {
    const Transform& t = r.transform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = r.Size();
    const float width = std::abs(size.x * scale.x) * projection.PixelsPerUnitX();
    const float height = std::abs(size.y * scale.y) * projection.PixelsPerUnitY();
    // A negative scale mirrors like a flip; both together cancel out.
    const bool flipX = r.FlipX() != (scale.x < 0.0f);
    const bool flipY = r.FlipY() != (scale.y < 0.0f);
    Vec2 pivot = r.Pivot();
    if (flipX)
        pivot.x = 1.0f - pivot.x;
    if (flipY)
        pivot.y = 1.0f - pivot.y;
    const Vec2 at = projection.WorldToPixels(t.Position().XY());

    QuadDraw q;
    if (const SpritePtr& sprite = r.GetSprite()) {
        q.texture = sprite->texture;
        q.source = sprite->rect;
    }
    q.pivot = {pivot.x * width, pivot.y * height};
    q.rect = {at.x - q.pivot.x, at.y - q.pivot.y, width, height};
    q.rotation = t.Rotation();
    q.flipX = flipX;
    q.flipY = flipY;
    q.color = r.DrawColor();
    q.blend = r.DrawBlend();
    return q;
}

TextDraw SceneDrawList::PlaceText(const Text& text, const CameraProjection& projection) {
    const Transform& t = text.transform();
    const Vec3 scale = t.LossyScale();
    const float ppuX = projection.PixelsPerUnitX(), ppuY = projection.PixelsPerUnitY();
    const Vec2 at = projection.WorldToPixels(t.Position().XY());
    const Rect& box = text.GetRect();
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);

    TextDraw d = text.DrawCommand({at.x + box.x * sx * ppuX, at.y + box.y * sy * ppuY,
                                   box.width * sx * ppuX, box.height * sy * ppuY});
    d.scale = sy * ppuY / text.PixelsPerUnit();
    d.rotation = t.Rotation();
    d.pivot = at;
    return d;
}

void SceneDrawList::Build(const Scene& scene, const CameraProjection& projection) {
    items_.clear();
    culled_ = 0;
    for (SpriteRenderer* r : SpriteRenderer::EnabledRenderers()) {
        if (&r->scene() != &scene)
            continue;
        const SpritePtr& sprite = r->GetSprite();
        if (!sprite || sprite->texture == kNoTexture || r->DrawColor().a <= 0.0f)
            continue;
        const Bounds b = r->WorldBounds();
        const Vec3 mn = b.Min(), mx = b.Max();
        if (!projection.Sees(mn.x, mn.y, mx.x, mx.y)) {
            ++culled_;
            continue;
        }
        SceneDrawItem& item = items_.emplace_back();
        item.kind = SceneDrawItem::Kind::Sprite;
        item.order = r->SortingOrder();
        item.serial = r->Serial();
        item.quad = PlaceSprite(*r, projection);
    }
    for (Text* text : Text::EnabledTexts()) {
        if (text->Space() != TextSpace::World || &text->scene() != &scene ||
            text->GetText().empty() || text->GetColor().a <= 0.0f)
            continue;
        SceneDrawItem& item = items_.emplace_back();
        item.kind = SceneDrawItem::Kind::Text;
        item.order = text->SortingOrder();
        item.serial = text->Serial();
        item.text = PlaceText(*text, projection);
    }
    std::sort(items_.begin(), items_.end(), [](const SceneDrawItem& a, const SceneDrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
}

}  // namespace platform
