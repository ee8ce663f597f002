#include "scene/main/HeadlessStore.h"

#include <system_error>

#include "data/DeviceStorage.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace game::scene {

std::unique_ptr<platform::PreferencesStore> OpenHeadlessStore(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::make_unique<platform::MemoryPreferences>();
    std::error_code ignored;  // a folder that cannot be made is reported by the store's open
    std::filesystem::create_directories(folder, ignored);
    return platform::SqlitePreferences::Open(folder / DeviceStorage::FileName);
}

}  // namespace game::scene
