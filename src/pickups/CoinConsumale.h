#pragma once
// A coin: adds its amount times the cat's coin factor to the run's coins, publishes 2002
// (Coin) once per coin gained and shows the single or doubled number picture. Two clips
// sound on pickup.

#include <array>

#include "pickups/Consumable.h"

namespace game {

class CoinConsumale : public Consumable {
public:
    // The number pictures of a single and of a doubled coin.
    std::array<platform::SpritePtr, 2> x1x2Coins;

    // Fresh as the base makes it, and no number shown over it (a recycled copy's last one).
    void SpawnEffect() override;
    void ConsumeEffect(platform::GameObject& context) override;
    void EnableEffect(platform::GameObject& context) override;
};

}  // namespace game
