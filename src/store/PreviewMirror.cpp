#include "store/PreviewMirror.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void PreviewMirror::OnLateUpdate() {
    scratch.clear();
    shown = 0;
    if (const platform::GameObject* root = source.Get()) {
        root->GetComponentsInChildren(scratch, false);
        std::erase_if(scratch, [](const platform::SpriteRenderer* sr) {
            return !sr->IsEnabled() || !sr->GetSprite() || sr->DrawColor().a <= 0.01f;
        });
        // As the world draws them; sorting in place allocates nothing.
        std::sort(scratch.begin(), scratch.end(), [](const auto* a, const auto* b) {
            if (a->SortingOrder() != b->SortingOrder())
                return a->SortingOrder() < b->SortingOrder();
            return a->Serial() < b->Serial();
        });
    }
    // With more sprites than images the ones furthest back are left out.
    const std::size_t skip = scratch.size() > images.size() ? scratch.size() - images.size() : 0;
    std::size_t next = skip;
    const platform::Vec3 origin = source ? source->transform().Position() : platform::Vec3{0, 0, 0};
    for (const auto& handle : images) {
        platform::UiImage* image = handle.Get();
        if (image == nullptr)
            continue;
        if (next >= scratch.size()) {
            image->SetEnabled(false);
            continue;
        }
        const platform::SpriteRenderer& sr = *scratch[next++];
        ++shown;
        image->SetEnabled(true);
        image->sprite = sr.GetSprite();
        image->color = sr.DrawColor();
        // UI images draw upright unless told: the cat leans into its turns.
        image->rotation = sr.transform().Rotation();
        image->flipX = sr.FlipX();
        image->flipY = sr.FlipY();
        if (auto* rect = image->gameObject().GetComponent<platform::RectTransform>()) {
            const platform::Bounds b = sr.WorldBounds();
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {(b.center.x - origin.x) * pixelsPerUnit,
                                      (b.center.y - origin.y) * pixelsPerUnit};
            // The picture's own size, turned as the sprite is (its bounds are the turned
            // rectangle's box, around the same centre).
            const platform::Vec3 scale = sr.transform().LossyScale();
            rect->sizeDelta = {sr.Size().x * scale.x * pixelsPerUnit,
                               sr.Size().y * scale.y * pixelsPerUnit};
        }
    }
}

}  // namespace game
