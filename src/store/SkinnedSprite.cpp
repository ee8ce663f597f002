/*
 * Does for a sprite renderer what SkinnedImage does for a UI image: the renderer is found first,
 * and events rescan the followed items.
 */
#include "store/SkinnedSprite.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "store/ActiveIcon.h"

namespace game {

void SkinnedSprite::OnCreate() {
    // A renderer set beforehand wins over the object's own one.
    if (!img)
        img = gameObject().GetComponent<platform::SpriteRenderer>();
    PurchasableItemsListener::OnCreate();
}

void SkinnedSprite::OnActiveStatusEventRaised(bool, const PurchasableItem&) {
    platform::SpriteRenderer* renderer = img.Get();
    if (renderer == nullptr) {
        platform::Log::Error("no image found to set skin: " + gameObject().Name());
        return;
    }
    if (const platform::SpritePtr* icon = ActiveIcon(purchasableItems))
        renderer->SetSprite(*icon);
}

}  // namespace game
