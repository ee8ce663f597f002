#pragma once
// Base of the components that change with a cosmetic item: they are told when an item
// becomes active or inactive. Which items a listener follows, and the start-up notices,
// come with the store.

#include "platform/object/Component.h"
#include "store/PurchasableItem.h"

namespace game {

class PurchasableItemsListener : public platform::Component {
public:
    virtual void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) {
        (void)active;
        (void)item;
    }
};

}  // namespace game
