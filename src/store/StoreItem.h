#pragma once
// One item of the backend's catalogue with its price in coins ("CN").

#include <cstdint>
#include <string>

namespace game {

struct StoreItem {
    std::string ItemID;
    std::string ItemName;
    std::string ItemDescription;
    std::uint32_t Price = 0;
};

}  // namespace game
