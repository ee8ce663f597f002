#pragma once
// The stored form of the owned items, e.g.
// {"Items":[{"ItemID":"red_skin","ItemName":"","ItemDescription":""}]}; an empty list is
// {"Items":[]}.

#include <vector>

#include "data/IventoryItem.h"

namespace game {

struct InventoryArray {
    std::vector<IventoryItem> Items;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Items", self.Items);
    }
};

}  // namespace game
