/*
 * Keeps one static list of store items in step with the catalogue messages on the bus.
 * InitializeStore subscribes, each message that carries a catalogue goes to LoadStore, and GetItem
 * searches the result. Reset drops both the subscription and the list, after which InitializeStore
 * works again.
 */
#include "store/GameStore.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/PlayfabHelper.h"
#include "platform/log/Log.h"

namespace game {

void GameStore::InitializeStore() {
    if (initialized)
        return;
    initialized = true;
    items.clear();
    catalogue =
        GameBus::SubscribeTo(PlayfabHelper::MSGPlayfabStoreAquired, [](const BaseMessage& m) {
            if (const auto* result = m.DataAs<CatalogResult>())
                LoadStore(*result);
            else
                platform::Log::Warning("GameStore: message 10004 carries no catalogue");
        });
}

void GameStore::LoadStore(const CatalogResult& result) {
    items.clear();
    for (const auto& item : result.Catalog) {
        const auto price = item.VirtualCurrencyPrices.find("CN");
        items.push_back({item.ItemId, item.DisplayName, item.Description,
                         price != item.VirtualCurrencyPrices.end() ? price->second : 0u});
    }
    // Published after the loop, so a listener that calls GetItem in reply finds the new items.
    GameBus::Publish(nullptr, GameController::MSGStoreLoaded);
    platform::Log::Info("STORE LOADED!");
}

// Returns a copy, which stays valid when a later catalogue replaces the list.
StoreItem GameStore::GetItem(std::string_view itemID) {
    for (const StoreItem& item : items) {
        if (item.ItemID == itemID)
            return item;
    }
    return {};
}

void GameStore::Reset() {
    catalogue = {};
    items.clear();
    initialized = false;
}

}  // namespace game
