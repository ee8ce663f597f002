/*
 * Ties each kind of player data to one fixed key in the preferences store. The setters go through
 * two helpers that write and then flush, except SaveUnsyncedItems, which only writes. The getters
 * read the store directly; no JSON is parsed or checked here, so that is left to the caller.
 */
#include "data/LocalDataStorage.h"

#include "data/SaveBatch.h"
#include "platform/prefs/Preferences.h"

namespace game {
namespace {

using platform::Preferences;

void SaveInt(std::string_view key, std::int32_t value) {
    Preferences::SetInt(key, value);
    // The flush has to follow the write to include it, and it goes through SaveBatch; a setter
    // that calls the store's own flush would bypass that.
    SaveBatch::Flush();
}

void SaveString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
    SaveBatch::Flush();
}

}  // namespace

void LocalDataStorage::SaveCoins(std::int32_t coins) {
    SaveInt(CoinsKey, coins);
}

std::int32_t LocalDataStorage::GetCoins() {
    // No default is passed, so a caller cannot tell a saved 0 from a key that was never written.
    return Preferences::GetInt(CoinsKey);
}

void LocalDataStorage::SaveUnsyncedCoins(std::int32_t coins) {
    SaveInt(UnsyncCoinsKey, coins);
}

std::int32_t LocalDataStorage::GetUnsyncedCoiins() {
    return Preferences::GetInt(UnsyncCoinsKey);
}

void LocalDataStorage::SaveProgress(std::string_view json) {
    SaveString(ProgressKey, json);
}

std::string LocalDataStorage::GetProgress() {
    // Empty text is not valid JSON, so a caller must expect it before parsing.
    return Preferences::GetString(ProgressKey);
}

void LocalDataStorage::SaveUnsyncedItems(std::string_view text) {
    Preferences::SetString(UnsyncedItemsKey, text);  // no flush: nothing relies on it yet
}

std::string LocalDataStorage::GetUnsyncedItems() {
    return Preferences::GetString(UnsyncedItemsKey);
}

void LocalDataStorage::SaveDailyTasks(std::string_view json) {
    SaveString(DailyTasksKey, json);
}

std::string LocalDataStorage::GetDailyTasks() {
    return Preferences::GetString(DailyTasksKey);
}

void LocalDataStorage::SaveInventoryItems(std::string_view json) {
    // Replaces the whole stored text, so the caller passes the full list, not just the item added.
    SaveString(InventoryKey, json);
}

std::string LocalDataStorage::GetInventoryItems() {
    return Preferences::GetString(InventoryKey);
}

void LocalDataStorage::SaveSkins(std::string_view json) {
    SaveString(SkinsKey, json);
}

std::string LocalDataStorage::GetSkins() {
    return Preferences::GetString(SkinsKey);
}

}  // namespace game
