/*
 * Passes each get and set straight to the preferences store, and each setter then asks SaveBatch
 * to flush, so an outer batch can merge several sets into one write.
 */
#include "data/PlayerPrefsDataProvider.h"

#include "data/SaveBatch.h"
#include "platform/prefs/Preferences.h"

namespace game {

using platform::Preferences;

bool PlayerPrefsDataProvider::SetInt(std::string_view key, std::int32_t value) {
    Preferences::SetInt(key, value);
    // The result is that of the flush, not of the set above it; the float and string setters
    // follow the same rule.
    return SaveBatch::Flush();
}

std::int32_t PlayerPrefsDataProvider::GetInt(std::string_view key) const {
    return Preferences::GetInt(key);
}

bool PlayerPrefsDataProvider::SetFloat(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
    return SaveBatch::Flush();
}

float PlayerPrefsDataProvider::GetFloat(std::string_view key) const {
    return Preferences::GetFloat(key);
}

bool PlayerPrefsDataProvider::SetString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
    return SaveBatch::Flush();
}

std::string PlayerPrefsDataProvider::GetString(std::string_view key) const {
    return Preferences::GetString(key);
}

}  // namespace game
