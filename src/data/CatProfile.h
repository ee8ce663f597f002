#pragma once
// The player's profile: the coin balance, health, level and progress, owned items, the
// chosen cosmetic of each slot and the backend identifier. Exactly one, owned by the
// GameController; the rest of the game reaches it through GameController::Profile().
//
// Stored keys: "coins", "hp", "maxhp", "level", "levelprogress" are the profile's own and
// are flushed right after each write; "Coins", "Skins", "Progress" and "Inventory" belong
// to the data manager (ServiceDataManager, LocalDataStorage).
//
// Coin balance: every change of the coin value, whoever makes it (AddCoins, or a purchase
// setting the value directly), is written under "coins" and also under "Coins", the key
// the start-up load restores the balance from, in one flush.
//
// Stored texts are read leniently: missing members keep the current value, unknown ones
// are ignored, a text that is not JSON (or a member of the wrong type) is logged as one
// warning and the readable rest is used - never a reason to stop the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IntValue.h"
#include "data/InventoryArray.h"
#include "data/InventoryData.h"
#include "data/IventoryItem.h"
#include "data/ProfileServerStruct.h"
#include "data/SkinSetServerStruct.h"
#include "platform/events/EventConnection.h"

namespace game {

class CatProfile {
public:
    // The records the game knows as nested in the profile.
    using IventoryItem = game::IventoryItem;
    using InventoryArray = game::InventoryArray;
    using SkinSetServerStruct = game::SkinSetServerStruct;

    // Health (current and maximum) is accepted from 1 to 9.
    static constexpr int MinHP = 1;
    static constexpr int MaxHPLimit = 9;

    // maxhp 3, hp 1, no cosmetics, no items, and coin and level values of its own until the
    // scene hands over the shared ones (UseAssets).
    CatProfile();
    CatProfile(const CatProfile&) = delete;
    CatProfile& operator=(const CatProfile&) = delete;

    // Scene settings: the shared coin balance and level assets (the data manager's
    // CoinsValue is the same coin asset). Meant for before Init; writes nothing. A null
    // asset keeps the current one. After Init the coin subscription moves to the new asset.
    void UseAssets(std::shared_ptr<IntValue> coins, std::shared_ptr<IntValue> level);

    // Once, from the controller's creation step: coins from "coins" (default 1000), then the
    // coin subscription (so this first value is not written back), hp from "hp" (default 3)
    // and maxhp from "maxhp" (default 9), each clamped to 1..9 in memory only, the level
    // value from "level" (default 0), progress from "levelprogress" (default 0), and the
    // four default cosmetics put into the slots.
    void Init();

    int MaxHP() const { return maxhp; }
    // Stores, writes "maxhp" and flushes; a value outside 1..9 is ignored silently.
    void SetMaxHP(int value);
    int HP() const { return hp; }
    // As SetMaxHP, key "hp".
    void SetHP(int value);

    // The coin balance asset; never null.
    const std::shared_ptr<IntValue>& Coins() const { return coins; }
    // The level asset; never null. Level progression raises its value.
    const std::shared_ptr<IntValue>& Level() const { return level; }
    // Replaces the level asset, writes its value under "level" and flushes. Null is
    // refused with a warning.
    void SetLevel(std::shared_ptr<IntValue> asset);

    int NextLevelProgress() const { return nextLevelProgress; }
    // Stores any value, writes "levelprogress" and flushes.
    void SetNextLevelProgress(int value);

    const SkinDictionary& ActiveSkins() const { return activeSkins; }
    void SetActiveSkins(SkinDictionary skins) { activeSkins = std::move(skins); }

    const std::string& PlayfabID() const { return playfabID; }
    void SetPlayfabID(std::string id) { playfabID = std::move(id); }

    // Owned items in the order they were added; duplicates allowed. Empty until loaded.
    const std::vector<IventoryItem>& Items() const { return items; }

    // Whether a cosmetic name is one the game knows for its slot (type). The store sets it
    // once its items are loaded; unset, every non-empty name counts as known. A stored
    // choice naming an unknown item keeps the slot's current item.
    std::function<bool(std::string_view type, std::string_view name)> IsKnownItem;

    // Coin change handler: writes the new balance under "coins" and "Coins", one flush.
    void Coins_OnVariableChange(int newVal, int delta);

    // The handler of message 1014: the coin value becomes inventory.Coins, the items are
    // replaced by inventory.Items followed by the items of inventory.ItemsAsString (both
    // when both are given). An ItemsAsString that cannot be read is logged once and adds
    // what could be read (nothing for a text that is not JSON); entries without an id are
    // skipped.
    void LoadFromInventory(const InventoryData& inventory);
    // Appends an item (no duplicate check).
    void AddItem(std::string_view itemID, std::string_view itemName,
                 std::string_view itemDescription);
    // AddItem, then publishes 1008 (MSGItemUlocked) with the controller as sender and the
    // item id as payload.
    void UnlockItem(std::string_view itemID, std::string_view itemName,
                    std::string_view itemDescription);
    // Any owned item has exactly this id (case-sensitive).
    bool HaveItem(std::string_view itemID) const;
    // The InventoryArray JSON text of the items.
    std::string InventoryToString() const;

    // Adds (or with a negative amount subtracts) coins through the data manager, which also
    // stores "Coins". With no data manager in the scene it logs a warning and changes the
    // coin value itself, which stores the balance all the same.
    void AddCoins(int amount);

    // Hands {Level, NextLevelProgress} to the data manager, stored under "Progress"
    // (stored directly, with a warning, when there is no data manager).
    void SaveProfileServerData();
    // "" sets level and progress to 0. Otherwise reads a ProfileServerStruct text: the
    // values it holds replace the level value and the progress (which is not written to
    // "levelprogress"); a missing or unreadable member keeps its current value.
    void LoadProfileServerData(std::string_view data);

    // Replaces the slot choices with those of a SkinSetServerStruct text. "" changes
    // nothing; a slot the text lacks, leaves empty, cannot read or names an unknown item
    // keeps its current item, so the next write never loses a default. Nothing is stored.
    void SkinsFromString(std::string_view jsonstr);
    // The slot `type` holds `name`.
    bool GetSkinActive(std::string_view type, std::string_view name) const;
    // Chooses `name` for slot `type`, then hands the four-slot text to the data manager,
    // stored under "Skins" (stored directly, with a warning, when there is no manager).
    void SetSkinActive(std::string_view type, std::string_view name);

private:
    void SubscribeToCoins();

    std::shared_ptr<IntValue> coins;
    std::shared_ptr<IntValue> level;
    platform::EventConnection coinsSubscription;  // released with the profile
    SkinDictionary activeSkins;
    int maxhp = 3;
    int hp = 1;
    std::vector<IventoryItem> items;
    int nextLevelProgress = 0;
    std::string playfabID;
    bool initialized = false;
};

}  // namespace game
