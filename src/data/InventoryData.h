#pragma once
// The payload of message 1014 (MSGInventoryAquired): the coin balance and the owned items,
// as a list, as a stored InventoryArray text, or both (the profile adds the list first).

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemData.h"

namespace game {

struct InventoryData {
    std::int32_t Coins = 0;
    std::vector<ItemData> Items;
    std::string ItemsAsString;  // an InventoryArray JSON text, or empty

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Coins", self.Coins);
        v("Items", self.Items);
        v("ItemsAsString", self.ItemsAsString);
    }
};

}  // namespace game
