/*
 * Finds the image before the base class's creation step, then answers a status event by asking
 * ActiveIcon about the whole list.
 */
#include "store/SkinnedImage.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "store/ActiveIcon.h"

namespace game {

void SkinnedImage::OnCreate() {
    if (!img)
        img = gameObject().GetComponent<platform::UiImage>();
    PurchasableItemsListener::OnCreate();
}

void SkinnedImage::OnActiveStatusEventRaised(bool, const PurchasableItem&) {
    platform::UiImage* image = img.Get();
    if (image == nullptr) {
        platform::Log::Error("no image found to set skin: " + gameObject().Name());
        return;
    }
    // A null icon means no item qualifies, so the present picture is kept.
    if (const platform::SpritePtr* icon = ActiveIcon(purchasableItems))
        image->sprite = *icon;
}

}  // namespace game
