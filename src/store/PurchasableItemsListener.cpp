/*
 * Connects a component to its items: it waits for the player's data if necessary, sets up and
 * registers with each item, then switches on the defaults if too few are in use. Later changes
 * arrive through the virtual event method, and destruction undoes both subscriptions and
 * registrations.
 */
#include "store/PurchasableItemsListener.h"

#include <string>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/GetPlayerDataStateLogic.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void PurchasableItemsListener::OnCreate() {
    if (GetPlayerDataStateLogic::MSGPlayerDataLoaded) {
        OnPlayerDataLoaded();
        return;
    }
    listenerSubscriptions += GameBus::SubscribeTo(
        GameController::MSGPlayerDataLoaded, [this](const BaseMessage&) { OnPlayerDataLoaded(); });
}

void PurchasableItemsListener::OnDestroy() {
    listenerSubscriptions.Clear();
    // Items are shared and may outlive this component, so each is told to forget it.
    for (const PurchasableItemPtr& item : purchasableItems) {
        if (item)
            item->UnRegisterListener(this);
    }
}

void PurchasableItemsListener::OnPlayerDataLoaded() {
    std::size_t inUse = 0;
    std::string names;
    for (const PurchasableItemPtr& item : purchasableItems) {
        if (!item)
            continue;
        item->Init();
        if (item->Active())
            ++inUse;
        // Init has run by now, so registering calls OnActiveStatusEventRaised at once, before the
        // remaining items are set up.
        item->RegisterListener(this);
        names += (names.empty() ? "" : ", ") + item->prefName;
    }
    // With three defaults and one item in use, all three are asked to go on, not just two.
    if (!defaultPurchasableItems.empty() && inUse < defaultPurchasableItems.size()) {
        for (const PurchasableItemPtr& item : defaultPurchasableItems) {
            if (!item)
                continue;
            item->SetActive(true);
            // An unowned default stays off above, so it waits here for its unlock message; the
            // weak pointer keeps the subscription from holding the item alive.
            const std::weak_ptr<PurchasableItem> weak = item;
            listenerSubscriptions +=
                GameBus::SubscribeTo(GameController::MSGItemUlocked, [weak](const BaseMessage& m) {
                    const auto d = weak.lock();
                    const auto* id = m.DataAs<std::string>();
                    if (!d || id == nullptr || *id != d->prefName)
                        return;
                    d->SetPurchased(true);
                    d->SetActive(true);
                });
        }
    }
    platform::Log::Info("PurchasableItemsListener " + gameObject().Name() + ": " +
                        (names.empty() ? std::string("none") : names));
}

void PurchasableItemsListener::OnActiveStatusEventRaised(bool active, const PurchasableItem&) {
    for (const auto& handle : scriptsToSwitch) {
        if (platform::Component* c = handle.Get())
            c->SetEnabled(active);
    }
}

}  // namespace game
