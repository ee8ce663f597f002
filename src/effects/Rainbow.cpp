/*
 * Gathers the sprite renderers below its object once, at creation, and shows or hides them
 * together through SetVisible. The start step hides the trail; after that SetVisibleIfActive reads
 * the state of the first item, while a raised status event passes its flag straight on.
 */
#include "effects/Rainbow.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void Rainbow::OnCreate() {
    std::vector<platform::SpriteRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    trail.assign(found.begin(), found.end());
    PurchasableItemsListener::OnCreate();
}

void Rainbow::OnStart() {
    SetVisible(false);
}

void Rainbow::SetVisible(bool visible) {
    for (const auto& handle : trail) {
        // A handle gives null once its sprite is gone, so such a sprite is skipped and the rest
        // still switch.
        if (platform::SpriteRenderer* sr = handle.Get())
            sr->SetEnabled(visible);
    }
}

void Rainbow::SetVisibleIfActive() {
    const PurchasableItem* item =
        purchasableItems.empty() ? nullptr : purchasableItems.front().get();
    if (item == nullptr) {
        // A trail that follows nothing is a set-up mistake: keep it out of sight.
        if (!reportedNoItem)
            platform::Log::Error("no purchasable items set for listener");
        // The flag limits the log to one entry; the hiding below still happens on each such call.
        reportedNoItem = true;
        SetVisible(false);
        return;
    }
    SetVisible(item->Active() && item->Purchased());
}

void Rainbow::OnActiveStatusEventRaised(bool active, const PurchasableItem& item) {
    PurchasableItemsListener::OnActiveStatusEventRaised(active, item);
    SetVisible(active);
}

}  // namespace game
