#pragma once
// Base of the components that change with cosmetic items: once the player's data is loaded
// each of its items is set up and registers it, and from then on it hears every real change
// of an item (on or off). Components in scriptsToSwitch are enabled while the item heard is
// on. defaultPurchasableItems are switched on when too few of the items are in use.
//
// Created before the data is loaded it waits for message 1006; created after, it sets up at
// once. Its subscriptions and registrations end with it.

#include <vector>

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"
#include "store/PurchasableItem.h"

namespace game {

class PurchasableItemsListener : public platform::Component {
public:
    std::vector<PurchasableItemPtr> purchasableItems;
    std::vector<platform::Handle<platform::Component>> scriptsToSwitch;
    std::vector<PurchasableItemPtr> defaultPurchasableItems;

    virtual void OnPlayerDataLoaded();
    // Base: enables scriptsToSwitch when active, disables them otherwise.
    virtual void OnActiveStatusEventRaised(bool active, const PurchasableItem& item);

protected:
    // Subclasses that override these call the base first.
    void OnCreate() override;
    void OnDestroy() override;

    platform::SubscriptionSet listenerSubscriptions;
};

}  // namespace game
