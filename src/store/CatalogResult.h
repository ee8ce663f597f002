#pragma once
// The backend's catalogue as message 10004 carries it: each item with its prices by
// virtual currency.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

struct CatalogResult {
    struct Item {
        std::string ItemId;
        std::string DisplayName;
        std::string Description;
        std::map<std::string, std::uint32_t> VirtualCurrencyPrices;
    };
    std::vector<Item> Catalog;
};

}  // namespace game
