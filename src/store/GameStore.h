#pragma once
// The backend's catalogue as a list of store items, filled from message 10004. Until a
// catalogue arrives the item assets' own prices rule. A new catalogue replaces the list.

#include <string_view>
#include <vector>

#include "platform/bus/Subscription.h"
#include "store/CatalogResult.h"
#include "store/StoreItem.h"

namespace game {

class GameStore {
public:
    // Once (later calls do nothing): an empty list and the subscription to 10004.
    static void InitializeStore();
    // Replaces the list with the catalogue's items (an item without a "CN" price costs 0),
    // then publishes 1015 and logs "STORE LOADED!".
    static void LoadStore(const CatalogResult& result);
    // The first item with that id; an empty item when none (or never initialized).
    static StoreItem GetItem(std::string_view itemID);
    static const std::vector<StoreItem>& Items() { return items; }
    static bool Initialized() { return initialized; }
    // Back to before InitializeStore (a new scene, tests).
    static void Reset();

private:
    static inline std::vector<StoreItem> items;
    static inline bool initialized = false;
    static inline platform::Subscription catalogue;
};

}  // namespace game
