#pragma once
// What the game reads of the backend's answer to an inventory read: the virtual currency
// balances by code ("CN" is the coins) and the owned item instances. The backend client
// fills it; the data manager turns it into profile data.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

struct GetUserInventoryResult {
    struct ItemInstance {
        std::string ItemId;
        std::string DisplayName;
        std::string Annotation;
    };

    std::map<std::string, std::int32_t, std::less<>> VirtualCurrency;
    std::vector<ItemInstance> Inventory;
};

}  // namespace game
