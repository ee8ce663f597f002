/*
 * Opens the preferences store, installs it for the whole game and reports whether it persists.
 */
#include "data/DeviceStorage.h"

#include <utility>

#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace game {

bool DeviceStorage::Open(const std::filesystem::path& folder) {
    auto store = platform::SqlitePreferences::Open(folder / FileName);
    // Asked before the move below, which leaves store empty.
    const bool persistent = store->IsPersistent();
    platform::Preferences::Install(std::move(store));
    platform::Preferences::FlushOnQuitAndPause();
    return persistent;
}

}  // namespace game
