/*
 * Ties ConsumedEvent() to the animator on the same object when the component is created, with
 * itself as the registration's owner, and then waits for the clip's event to blank the sprite.
 */
#include "pickups/ConsumedHandler.h"

#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void ConsumedHandler::OnCreate() {
    if (auto* animator = gameObject().GetComponent<platform::Animator>())
        animator->RegisterAnimationEvent(
            "ConsumedEvent", [this] { ConsumedEvent(); }, this);
}

void ConsumedHandler::ConsumedEvent() {
    if (auto* animator = gameObject().GetComponent<platform::Animator>())
        animator->StopPlayback();
    if (auto* sr = gameObject().GetComponent<platform::SpriteRenderer>())
        sr->SetSprite(nullptr);
}

}  // namespace game
