#pragma once
// The keys under which the data manager keeps the player's data in the preferences store,
// one save/get pair per key. Values are stored as given; an absent key reads 0 or "".
//
// Flushed at once after the write (see SaveBatch): "Coins", "UnsyncCoins", "Progress",
// "Inventory", "Skins", "DailyTasks" - a crash never loses a bought item, a chosen cosmetic
// or the day's tasks. "UnsyncedItems" (reserved, read and written by no flow yet) waits for
// the store's next flush; the quit and pause notices flush everything pending.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class LocalDataStorage {
public:
    static constexpr std::string_view CoinsKey = "Coins";
    static constexpr std::string_view UnsyncCoinsKey = "UnsyncCoins";
    static constexpr std::string_view ProgressKey = "Progress";
    static constexpr std::string_view UnsyncedItemsKey = "UnsyncedItems";
    static constexpr std::string_view DailyTasksKey = "DailyTasks";
    static constexpr std::string_view InventoryKey = "Inventory";
    static constexpr std::string_view SkinsKey = "Skins";

    static void SaveCoins(std::int32_t coins);
    static std::int32_t GetCoins();
    static void SaveUnsyncedCoins(std::int32_t coins);
    static std::int32_t GetUnsyncedCoiins();  // so named
    // ProfileServerStruct JSON.
    static void SaveProgress(std::string_view json);
    static std::string GetProgress();
    static void SaveUnsyncedItems(std::string_view text);
    static std::string GetUnsyncedItems();
    // The daily task list JSON.
    static void SaveDailyTasks(std::string_view json);
    static std::string GetDailyTasks();
    // InventoryArray JSON.
    static void SaveInventoryItems(std::string_view json);
    static std::string GetInventoryItems();
    // SkinSetServerStruct JSON.
    static void SaveSkins(std::string_view json);
    static std::string GetSkins();
};

}  // namespace game
