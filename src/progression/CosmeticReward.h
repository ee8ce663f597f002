#pragma once
// A cosmetic as a level reward. It reports the acquisition; when it names an item that is
// not owned yet, the item is granted too (through the data manager, so it is stored),
// since a reward that only reports gives the player nothing.

#include "progression/BaseReward.h"
#include "store/PurchasableItem.h"

namespace game {

class CosmeticReward : public BaseReward {
public:
    PurchasableItemPtr item;
    bool itemUnlocked = false;

    void ClaimReward(GameController& controller) override;
};

}  // namespace game
