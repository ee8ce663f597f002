#pragma once
// The loot boost: while it runs, coin pickups give amount times their coins. Publishes 2002
// (LootBoost); its end (or a fatal hit) puts the factor back to 1.

#include "pickups/Consumable.h"

namespace game {

class LootBoostConsumable : public Consumable {
public:
    void ConsumeEffect(platform::GameObject& context) override;
    void EnableEffect(platform::GameObject& context) override;
    void CancelEffect() override;
};

}  // namespace game
