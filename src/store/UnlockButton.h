#pragma once
// The buy button of a store tab: shows the price, is pressable only with enough coins and a
// high enough level, and buys the item through the data manager, which debits, grants and
// (through message 1008) equips it in one press. Hidden for good once the item is owned;
// a press on an owned item buys nothing.

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"
#include "store/PurchasableEffect.h"

namespace game {

class GameController;

class UnlockButton : public platform::Component {
public:
    platform::Handle<PurchasableEffect> target;
    platform::Handle<platform::Text> cointText;
    int cost = 0;
    int requiredlevel = 0;

    void OnPlayerDataLoaded();
    void OnClick();
    void PurchaseCallback(bool succcess);
    void OnUnlock();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool CanBuy(int coins, int level) const;
    void Refresh(int coins, int level);

    platform::Handle<GameController> gc;
    platform::SubscriptionSet subscriptions;
    platform::SubscriptionSet valueSubscriptions;
    bool pressBound = false;
};

}  // namespace game
