/*
 * Holds the player's state in memory and moves it between preferences, JSON texts and the data
 * manager. Init has to run first: it loads the stored values and starts listening to the coin
 * value, after which a coin change from any source reaches storage through one handler. The text
 * loaders merge what they can read into the current state, while the save methods go through the
 * data manager and fall back to local storage when the scene has none.
 */
#include "data/CatProfile.h"

#include <algorithm>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/CoinMath.h"
#include "data/LocalDataStorage.h"
#include "data/SaveBatch.h"
#include "data/ServiceDataManager.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace game {
namespace {

using platform::Log;
using platform::Preferences;

constexpr const char* kCoinsKey = "coins";
constexpr const char* kHPKey = "hp";
constexpr const char* kMaxHPKey = "maxhp";
constexpr const char* kLevelKey = "level";
constexpr const char* kProgressKey = "levelprogress";

constexpr int kDefaultCoins = 1000;
// A new player starts with three points of health, not one: with one, the first graze of
// the first run is fatal. The store sells more up to the maximum.
constexpr int kDefaultHP = 3;
constexpr int kDefaultMaxHP = 9;

// Each call makes a separate object, so the coin and level values of a fresh profile are
// independent of each other until UseAssets swaps them.
std::shared_ptr<IntValue> VariableAsset() {
    auto asset = std::make_shared<IntValue>();
    asset->useConstant = false;
    return asset;
}

// Both ends count as valid. The setters refuse what lies outside, so SetHP(0) leaves both memory
// and storage as they were, whereas Init pulls a stored value into the range.
bool InHealthRange(int value) {
    return value >= CatProfile::MinHP && value <= CatProfile::MaxHPLimit;
}

void WriteInt(const char* key, int value) {
    Preferences::SetInt(key, value);
    SaveBatch::Flush();
}

// One line for a stored text that could not be read whole. The text itself is not logged:
// it is outside data and may be long.
void ReportUnreadable(std::string_view what, const platform::JsonReadResult& result) {
    Log::Warning("CatProfile: could not read all of the stored " + std::string(what) + " (" +
                 result.Summary() + "), using what could be read");
}

// The result may be null. The warning is already logged here, so a caller only has to choose its
// fallback.
ServiceDataManager* Manager(std::string_view what) {
    ServiceDataManager* manager = ServiceDataManager::GetDataProvider();
    if (manager == nullptr) {
        Log::Warning("CatProfile: no data provider in the scene, " + std::string(what) +
                     " stored directly");
    }
    return manager;
}

}  // namespace

CatProfile::CatProfile() : coins(VariableAsset()), level(VariableAsset()) {}

void CatProfile::UseAssets(std::shared_ptr<IntValue> coinsAsset,
                           std::shared_ptr<IntValue> levelAsset) {
    if (coinsAsset) {
        coins = std::move(coinsAsset);
        // Before Init there is nothing to move, because Init subscribes by itself after loading.
        // Later, without this call, the handler would stay on the old asset and changes to the new
        // balance would not be stored.
        if (initialized)
            SubscribeToCoins();
    }
    if (levelAsset)
        level = std::move(levelAsset);
}

void CatProfile::SubscribeToCoins() {
    coinsSubscription = coins->OnVariableChange.Connect(
        [this](int newVal, int delta) { Coins_OnVariableChange(newVal, delta); });
}

void CatProfile::Init() {
    coins->SetValue(Preferences::GetInt(kCoinsKey, kDefaultCoins));
    SubscribeToCoins();
    // Taken as stored but kept in range: a tampered or broken value must not give the cat
    // no health or endless health. Nothing is written back.
    hp = std::clamp(Preferences::GetInt(kHPKey, kDefaultHP), MinHP, MaxHPLimit);
    // A stored 0 becomes 1 and a stored 12 becomes 9; a missing key gives 9, which replaces the
    // member's initial 3.
    maxhp = std::clamp(Preferences::GetInt(kMaxHPKey, kDefaultMaxHP), MinHP, MaxHPLimit);
    level->SetValue(Preferences::GetInt(kLevelKey, 0));
    nextLevelProgress = Preferences::GetInt(kProgressKey, 0);
    const SkinSetServerStruct defaults{"red_skin", "eyes_0", "noruneffect", "impact_boom"};
    for (auto& [slot, name] : defaults.ToDictionary())
        activeSkins[slot] = name;
    initialized = true;
}

void CatProfile::SetMaxHP(int value) {
    if (!InHealthRange(value))
        return;
    maxhp = value;
    WriteInt(kMaxHPKey, value);
}

void CatProfile::SetHP(int value) {
    if (!InHealthRange(value))
        return;
    hp = value;
    WriteInt(kHPKey, value);
}

void CatProfile::SetLevel(std::shared_ptr<IntValue> asset) {
    if (!asset) {
        Log::Warning("CatProfile: refused a null level value");
        return;
    }
    // The parameter is empty after the move, so the value to store is read through the member.
    level = std::move(asset);
    WriteInt(kLevelKey, level->Value());
}

void CatProfile::SetNextLevelProgress(int value) {
    nextLevelProgress = value;
    WriteInt(kProgressKey, value);
}

void CatProfile::Coins_OnVariableChange(int newVal, int /*delta*/) {
    // "Coins" too: the start-up load restores the balance from it, and purchases that set
    // the value directly would otherwise be undone (or repaid) by the next start.
    Preferences::SetInt(kCoinsKey, newVal);
    LocalDataStorage::SaveCoins(newVal);
}

void CatProfile::LoadFromInventory(const InventoryData& inventory) {
    // After Init a change made here passes through the coin handler too, so the loaded balance is
    // also written to the preferences.
    coins->SetValue(inventory.Coins);
    // Cleared first, so loading the inventory a second time does not double the items.
    items.clear();
    for (const ItemData& item : inventory.Items)
        AddItem(item.itemID, item.itemName, item.itemDescription);
    if (inventory.ItemsAsString.empty())
        return;
    InventoryArray stored;
    const platform::JsonReadResult result = platform::FromJson(inventory.ItemsAsString, stored);
    if (!result.Ok())
        ReportUnreadable("inventory", result);
    for (const IventoryItem& item : stored.Items) {
        if (!item.ItemID.empty())
            AddItem(item.ItemID, item.ItemName, item.ItemDescription);
    }
}

void CatProfile::AddItem(std::string_view itemID, std::string_view itemName,
                         std::string_view itemDescription) {
    items.push_back({std::string(itemID), std::string(itemName), std::string(itemDescription)});
}

void CatProfile::UnlockItem(std::string_view itemID, std::string_view itemName,
                            std::string_view itemDescription) {
    AddItem(itemID, itemName, itemDescription);
    // Published after the item is added, so a listener that calls HaveItem already finds it.
    GameBus::Publish(GameController::Current(), GameController::MSGItemUlocked,
                     std::string(itemID));
}

bool CatProfile::HaveItem(std::string_view itemID) const {
    return std::any_of(items.begin(), items.end(),
                       [itemID](const IventoryItem& item) { return item.ItemID == itemID; });
}

std::string CatProfile::InventoryToString() const {
    return platform::ToJson(InventoryArray{items});
}

void CatProfile::AddCoins(int amount) {
    // A true result means the manager has taken the amount; going on from here would count it
    // twice.
    if (ServiceDataManager::AddCoins(amount))
        return;
    // The run's coins must not be lost to a missing scene object: the coin listener
    // stores the new balance under both keys.
    Log::Warning("CatProfile: no data provider in the scene, coins added to the profile");
    // The sum stops at the 32-bit limit: 2147483600 plus 100 gives 2147483647, not a negative
    // balance.
    coins->SetValue(AddCoinsSaturated(coins->Value(), amount));
}

void CatProfile::SaveProfileServerData() {
    const ProfileServerStruct data{level->Value(), nextLevelProgress};
    if (ServiceDataManager* manager = Manager("progress")) {
        manager->SaveProfileProgressData(data);
    } else {
        LocalDataStorage::SaveProgress(platform::ToJson(data));
    }
}

void CatProfile::LoadProfileServerData(std::string_view data) {
    if (data.empty()) {
        level->SetValue(0);
        nextLevelProgress = 0;
        return;
    }
    // Filled with the current values before reading, since members the text lacks stay untouched.
    // With level 4 and progress 30, a text holding only a level of 5 ends as 5 and 30.
    ProfileServerStruct stored{level->Value(), nextLevelProgress};
    const platform::JsonReadResult result = platform::FromJson(data, stored);
    if (!result.Ok())
        ReportUnreadable("progress", result);
    level->SetValue(stored.Level);
    nextLevelProgress = stored.NextLevelProgress;
}

void CatProfile::SkinsFromString(std::string_view jsonstr) {
    if (jsonstr.empty())
        return;
    SkinSetServerStruct stored;
    const platform::JsonReadResult result = platform::FromJson(jsonstr, stored);
    if (!result.Ok())
        ReportUnreadable("cosmetics", result);
    for (auto& [slot, name] : stored.ToDictionary()) {
        // The check function is tested before it is called, because calling an empty std::function
        // throws.
        if (name.empty() || (IsKnownItem && !IsKnownItem(slot, name)))
            continue;
        activeSkins[slot] = std::move(name);
    }
}

bool CatProfile::GetSkinActive(std::string_view type, std::string_view name) const {
    const auto it = activeSkins.find(type);
    // A slot that is not in the dictionary gives false, whatever name is asked for.
    return it != activeSkins.end() && it->second == name;
}

void CatProfile::SetSkinActive(std::string_view type, std::string_view name) {
    // The choice takes effect in memory first, and then the text is built from the whole
    // dictionary, so saving one slot carries the other slots along unchanged. The name is not
    // checked against IsKnownItem here.
    activeSkins.insert_or_assign(std::string(type), std::string(name));
    const std::string text = SkinSetServerStruct::FromDictionary(activeSkins).ToSting();
    if (ServiceDataManager* manager = Manager("cosmetics")) {
        manager->SaveSkins(text);
    } else {
        LocalDataStorage::SaveSkins(text);
    }
}

}  // namespace game
