#pragma once
// A speed change: while it runs the world, the cat and the clock go faster (or slower, for a
// negative amount) by amount x 10 percent. Publishes 2002 with SpeedUp for an amount above
// 0, SpeedDown otherwise.
// Of two speed pickups in a row the second sets the speed, and the first one's end sets it
// back to normal although the second still runs (as the game has always played).

#include "pickups/Consumable.h"

namespace game {

class SpeedConsumable : public Consumable {
public:
    void ConsumeEffect(platform::GameObject& context) override;
    void EnableEffect(platform::GameObject& context) override;
    void CancelEffect() override;
};

}  // namespace game
