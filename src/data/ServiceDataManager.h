#pragma once
// The one data manager through which coins, owned items, level progress, cosmetics and
// daily tasks are loaded and saved: a component on the scene object tagged "DataProvider".
// The device holds the authoritative copy: every operation is applied locally at once and
// completes before it returns; nothing waits for the backend. It reaches the profile
// through GameController::Current(); with no controller, an operation that needs the
// profile logs an error and does nothing.
//
// Main thread only, like every component.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IntValue.h"
#include "data/GetUserInventoryResult.h"
#include "data/ProfileServerStruct.h"
#include "platform/object/Component.h"

namespace game {

class CatProfile;

class ServiceDataManager : public platform::Component {
public:
    static constexpr std::string_view Tag = "DataProvider";

    // Settings. With LoadFlag set the unsynchronised coin count stays in memory and is never
    // written to "UnsyncCoins". CoinsValue is the coin balance asset, the same one as the
    // profile's; unset, the profile's coin value is used.
    bool LoadFlag = false;
    std::shared_ptr<IntValue> CoinsValue;

    // The manager: the cached one while it is alive, else the ServiceDataManager of the
    // active scene's first active object tagged "DataProvider" (then cached); null when
    // there is none. Never logs: callers say what they could not do.
    static ServiceDataManager* GetDataProvider();
    // GetDataProvider()->DoAddCoins(value); false (and nothing done) with no manager.
    static bool AddCoins(int value);
    // Adds value to the coin balance (its listeners hear it first; the sum stops at the
    // int limits) and stores the resulting balance under "Coins", flushed.
    void DoAddCoins(int value);

    int UnsyncedCoinsValue() const { return unsyncedCoinsValue; }
    // Stores the count and, unless LoadFlag, writes it under "UnsyncCoins".
    void SetUnsyncedCoinsValue(int value);
    // Items the backend has not confirmed; no current flow adds to it.
    std::vector<std::string>& UnsyncedItems() { return unsyncedItems; }

    // The start-up load: GetLocalData, LoadSkins, GetLocalProgress, in this order.
    void LoadLocalData();
    // Publishes 1014 (MSGInventoryAquired) with this manager as sender and an InventoryData
    // of the stored "Coins" (0 when absent), no item list and the stored "Inventory" text;
    // the controller loads it into the profile during the publication.
    void GetLocalData();
    void LoadInventory() { GetLocalData(); }
    // The stored "Skins" text into the profile's SkinsFromString, unless it is blank.
    void LoadSkins();
    // The stored "Progress" text into the profile's LoadProfileServerData, unless blank.
    void GetLocalProgress();
    void LoadProgress() { GetLocalProgress(); }

    // Stores the record's JSON under "Progress", flushed.
    void SaveProfileProgressData(const ProfileServerStruct& data);
    // Stores the cosmetics text under "Skins", flushed.
    void SaveSkins(std::string_view value);
    // Calls back at once with the stored "DailyTasks" text ("" when absent); an empty
    // callback only reads.
    void GetDailyTasks(const std::function<void(const std::string&)>& callback);
    // Stores the daily task text under "DailyTasks", flushed.
    void SaveTasks(std::string_view tasksData);

    // Gives the item at once: the profile's UnlockItem(itemID, "", "") (publishing 1008),
    // then the profile's items stored under "Inventory"; one flush for all of it.
    void GrantItem(std::string_view itemID);
    // Debits price (no balance check: the caller checks) and grants the item, committed in
    // one flush, then calls back with true. With no controller nothing is debited and the
    // callback hears false. An empty callback is skipped.
    void PurchaseItem(std::string_view itemID, int price,
                      const std::function<void(bool)>& callback);

    // Backend result handlers, each of the callback shape of its backend request. The
    // current flows send none of these requests.
    //
    // AddCoins(amount, callback): on failure intValue is the amount the backend did not
    // get; it is added to the unsynchronised count (written unless LoadFlag).
    void OnCoinsAddResultAquired(bool result, int intValue);
    // Coin synchronisation: failure logs the warning "Coins sync failed"; success resets
    // the unsynchronised count to 0 (written unless LoadFlag).
    void OnCoinsSyncValueResult(bool result, int intValue);
    // GetUserData(key, callback): a successful, non-blank progress text goes to the
    // profile's LoadProfileServerData. A blank one means nothing is stored on the backend
    // and keeps the local level and progress.
    void OnGetProgressData(bool result, std::string_view value);
    // GetInventory(callback): on success publishes 1014 with the "CN" balance (0 when the
    // currency is missing) and one ItemData per item instance (id, display name,
    // annotation), no ItemsAsString. A success without a result is logged and ignored.
    void OnGetInventoryDataFromServer(bool result, const GetUserInventoryResult* inventory);
    // GrantItem(itemID, callback): on success the first occurrence of itemID leaves the
    // unsynchronised items.
    void OnItemSyncResult(bool result, std::string_view itemID);

    // Synchronisation entry points. Not connected: the backend client cannot answer yet,
    // so they send nothing.
    void SyncCoins() {}
    void SyncProgress() {}
    void SyncItems() {}

private:
    // The profile of the current controller, or null after logging what could not be done.
    static CatProfile* Profile(std::string_view what);
    IntValue* Balance();

    int unsyncedCoinsValue = 0;
    std::vector<std::string> unsyncedItems;
};

}  // namespace game
