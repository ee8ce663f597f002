/*
 * Moves player data between the local store, the profile and the message bus. Loading reads stored
 * texts and either publishes them or hands them to the profile; changes go to the live object
 * first and are then written from its new state. Operations that make several writes open a
 * SaveBatch around them. The backend handlers feed the same profile calls and the same inventory
 * message as the local load, so both sources share one path from there on.
 */
#include "data/ServiceDataManager.h"

#include <algorithm>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/CatProfile.h"
#include "data/CoinMath.h"
#include "data/InventoryData.h"
#include "data/LocalDataStorage.h"
#include "data/PlayfabHelper.h"
#include "data/SaveBatch.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"

namespace game {
namespace {

using platform::Log;

// Held as a handle because the component can die with its scene; Get() then gives null and
// GetDataProvider searches again.
platform::Handle<ServiceDataManager> current;

// An empty text counts as blank too, since the search finds nothing in it.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

}  // namespace

ServiceDataManager* ServiceDataManager::GetDataProvider() {
    if (ServiceDataManager* cached = current.Get())
        return cached;
    platform::Scene* scene = platform::Scene::Active();
    if (scene == nullptr)
        return nullptr;
    platform::GameObject* object = scene->FindWithTag(Tag);
    ServiceDataManager* found = object ? object->GetComponent<ServiceDataManager>() : nullptr;
    // A miss is stored as null, so the next call repeats the search.
    current = found;
    return found;
}

bool ServiceDataManager::AddCoins(int value) {
    ServiceDataManager* manager = GetDataProvider();
    if (manager == nullptr)
        return false;
    manager->DoAddCoins(value);
    return true;
}

// The text in what completes the log line, as in "cannot grant an item", so pass a verb phrase.
CatProfile* ServiceDataManager::Profile(std::string_view what) {
    if (GameController* controller = GameController::Current())
        return &controller->Profile();
    Log::Error("ServiceDataManager: no GameController, cannot " + std::string(what));
    return nullptr;
}

// CoinsValue comes first and needs no controller, so coins can change even when no profile can be
// reached.
IntValue* ServiceDataManager::Balance() {
    if (CoinsValue)
        return CoinsValue.get();
    CatProfile* profile = Profile("change the coins");
    return profile ? profile->Coins().get() : nullptr;
}

void ServiceDataManager::DoAddCoins(int value) {
    IntValue* balance = Balance();
    if (balance == nullptr)
        return;
    balance->SetValue(AddCoinsSaturated(balance->Value(), value));
    // Read back after SetValue, so the stored number is what the balance holds once its listeners
    // have run.
    LocalDataStorage::SaveCoins(balance->Value());
}

void ServiceDataManager::SetUnsyncedCoinsValue(int value) {
    unsyncedCoinsValue = value;
    if (!LoadFlag)
        LocalDataStorage::SaveUnsyncedCoins(value);
}

void ServiceDataManager::LoadLocalData() {
    GetLocalData();
    LoadSkins();
    GetLocalProgress();
}

void ServiceDataManager::GetLocalData() {
    InventoryData inventory;
    inventory.Coins = LocalDataStorage::GetCoins();
    inventory.ItemsAsString = LocalDataStorage::GetInventoryItems();
    GameBus::Publish(this, GameController::MSGInventoryAquired, std::move(inventory));
}

void ServiceDataManager::LoadSkins() {
    const std::string text = LocalDataStorage::GetSkins();
    // Tested before Profile is called, so having nothing stored logs no error even without a
    // controller.
    if (IsBlank(text))
        return;
    if (CatProfile* profile = Profile("load the cosmetics"))
        profile->SkinsFromString(text);
}

void ServiceDataManager::GetLocalProgress() {
    const std::string text = LocalDataStorage::GetProgress();
    if (IsBlank(text))
        return;
    if (CatProfile* profile = Profile("load the progress"))
        profile->LoadProfileServerData(text);
}

void ServiceDataManager::SaveProfileProgressData(const ProfileServerStruct& data) {
    LocalDataStorage::SaveProgress(platform::ToJson(data));
}

void ServiceDataManager::SaveSkins(std::string_view value) {
    LocalDataStorage::SaveSkins(value);
}

void ServiceDataManager::GetDailyTasks(const std::function<void(const std::string&)>& callback) {
    const std::string text = LocalDataStorage::GetDailyTasks();
    if (callback)
        callback(text);
}

void ServiceDataManager::SaveTasks(std::string_view tasksData) {
    LocalDataStorage::SaveDailyTasks(tasksData);
}

void ServiceDataManager::GrantItem(std::string_view itemID) {
    CatProfile* profile = Profile("grant an item");
    if (profile == nullptr)
        return;
    // Opened before UnlockItem so that a flush requested while its message is handled waits for
    // the inventory write. Inside PurchaseItem this batch is nested, and its end flushes nothing.
    SaveBatch batch;
    profile->UnlockItem(itemID, "", "");
    LocalDataStorage::SaveInventoryItems(profile->InventoryToString());
}

void ServiceDataManager::PurchaseItem(std::string_view itemID, int price,
                                      const std::function<void(bool)>& callback) {
    // Must come before the debit: with CoinsValue set, DoAddCoins would take the coins without a
    // controller, and GrantItem would then give nothing.
    if (Profile("sell an item") == nullptr) {
        if (callback)
            callback(false);
        return;
    }
    {
        // The debit and the item reach the disk together or not at all.
        SaveBatch batch;
        DoAddCoins(-price);
        GrantItem(itemID);
    }
    // Called after the block has closed the batch, so the flush has already been attempted unless
    // the caller holds a batch of its own.
    if (callback)
        callback(true);
}

void ServiceDataManager::OnCoinsAddResultAquired(bool result, int intValue) {
    if (result)
        return;
    // Failures add up: with 30 outstanding, a failed 20 makes 50. The sum stops at the int limits.
    SetUnsyncedCoinsValue(AddCoinsSaturated(unsyncedCoinsValue, intValue));
}

void ServiceDataManager::OnCoinsSyncValueResult(bool result, int /*intValue*/) {
    if (!result) {
        Log::Warning("Coins sync failed");
        return;
    }
    SetUnsyncedCoinsValue(0);
}

void ServiceDataManager::OnGetProgressData(bool result, std::string_view value) {
    if (!result || IsBlank(value))
        return;
    if (CatProfile* profile = Profile("load the backend progress"))
        profile->LoadProfileServerData(value);
}

void ServiceDataManager::OnGetInventoryDataFromServer(bool result,
                                                      const GetUserInventoryResult* inventory) {
    if (!result)
        return;
    if (inventory == nullptr) {
        Log::Warning("ServiceDataManager: the backend inventory answer holds no result");
        return;
    }
    InventoryData data;
    if (const auto it = inventory->VirtualCurrency.find(PlayfabHelper::DefaultCurrency);
        it != inventory->VirtualCurrency.end()) {
        data.Coins = it->second;
    }
    data.Items.reserve(inventory->Inventory.size());
    for (const auto& item : inventory->Inventory)
        data.Items.push_back({item.ItemId, item.DisplayName, item.Annotation});
    // The same message as GetLocalData sends, but with Items filled instead of ItemsAsString.
    GameBus::Publish(this, GameController::MSGInventoryAquired, std::move(data));
}

void ServiceDataManager::OnItemSyncResult(bool result, std::string_view itemID) {
    if (!result)
        return;
    // Only one occurrence goes: confirming "a" in a, b, a leaves b, a.
    const auto it = std::find(unsyncedItems.begin(), unsyncedItems.end(), itemID);
    if (it != unsyncedItems.end())
        unsyncedItems.erase(it);
}

}  // namespace game
