#pragma once
// The title's catalogue: item ids, names and their prices by currency code.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

struct CatalogItem {
    std::string ItemId;
    std::string DisplayName;
    std::map<std::string, std::uint32_t, std::less<>> VirtualCurrencyPrices;
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;
};

}  // namespace game
