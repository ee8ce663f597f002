#pragma once

#include <cstdint>

namespace game {

// What a loot step places: coins, a box, a health sausage, a sleeping dog.
enum class LootType : std::int32_t {
    COIN = 0,
    KOROB = 1,
    KOLBASA = 2,
    DOG = 3,
};

}  // namespace game
