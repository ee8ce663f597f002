#include "effects/CycleSelf.h"

#include "platform/object/GameObject.h"

namespace game {

void CycleSelf::OnStart() {
    sp = gameObject().GetComponent<platform::SpriteRenderer>();
}

void CycleSelf::OnLateUpdate() {
    const platform::SpriteRenderer* sprite = sp.Get();
    if (sprite == nullptr)
        return;
    const platform::Bounds bounds = sprite->WorldBounds();
    const float half = bounds.extents.y;
    // A sprite of no height would never get above the threshold: leave it where it is.
    if (bounds.center.y < thresholdPos.y && half > 0.0f)
        transform().Translate({0.0f, half, 0.0f});
}

}  // namespace game
