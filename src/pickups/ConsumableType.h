#pragma once
// What a pickup gives, as message 2002 carries it (a boxed int). Any matches every type and
// is used by the daily tasks only; a speed pickup reports SpeedUp or SpeedDown by the sign
// of its amount.

#include <cstdint>

namespace game {

enum class ConsumableType : std::int32_t {
    Any = 0,
    Health = 1,
    Coin = 2,
    SpeedUp = 3,
    SpeedDown = 4,
    LootBoost = 5,
};

}  // namespace game
