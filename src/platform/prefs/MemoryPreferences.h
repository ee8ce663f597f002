#pragma once
// A preferences store that lives in memory only: the store of tests and the default of
// the Preferences facade. Also the value map SqlitePreferences reads from.
//
// Flush() does nothing and returns true. Rewriting a key with the value it already holds
// allocates nothing, so a game may write its profile every frame.

#include "platform/prefs/PreferencesStore.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class MemoryPreferences final : public PreferencesStore {
public:
    // One stored value; the alternative is its type.
    using Value = std::variant<std::int32_t, float, std::string>;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override { return true; }

    // The value a key holds, or null when missing. Valid until the next change.
    const Value* Find(std::string_view key) const;
    std::size_t Size() const { return values_.size(); }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
