/*
 * Looks up the sprite once at start, then checks its world bounds after each frame and lifts the
 * object by at most one half-height per frame.
 */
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
    if (bounds.center.y < thresholdPos.y)
        transform().Translate({0.0f, half, 0.0f});
}

}  // namespace game
