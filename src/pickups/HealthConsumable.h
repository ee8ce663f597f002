#pragma once
// The sausage: gives the cat its amount of health (the health component keeps it at the
// maximum) and publishes 2002 (Health), also at full health.

#include "pickups/Consumable.h"

namespace game {

class HealthConsumable : public Consumable {
public:
    void EnableEffect(platform::GameObject& context) override;
};

}  // namespace game
