#pragma once

#include <string>
#include <vector>

#include "world/LootType.h"

namespace game {

// One step of a loot programme: what a room gets and how many; one of the templates (object
// pool names) is chosen at random.
struct LootOptions {
    LootType lootType = LootType::COIN;
    int amount = 0;
    std::vector<std::string> lootPrefabs;
};

}  // namespace game
