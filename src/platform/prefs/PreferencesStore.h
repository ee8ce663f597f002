#pragma once
// The player's key/value preferences: the profile (coins, health, level, owned items...).
//
// A key holds one value of one type: int, float or string. Writing a value of another type
// replaces the old value. Reading with another type than the stored one returns the
// default, exactly as for a missing key: the caller asked for a different thing. Every
// write is readable at once, before any Flush(). Keys are arbitrary bytes: any text, the
// empty key and keys with NUL bytes are all distinct, valid keys.
//
// Stores are used from the main thread only. Overrides repeat the defaults given here so
// calls through a concrete type read the same.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The stored value, or `def` when the key is missing or holds another type.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    // Stores the value under the key, replacing whatever the key held (of any type).
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes the key; nothing happens when it is missing.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;

    // Makes every change so far durable. True on success (or when nothing needed saving).
    // On false the changes stay readable and the next Flush() tries again.
    virtual bool Flush() = 0;

protected:
    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = default;
    PreferencesStore& operator=(const PreferencesStore&) = default;
};

}  // namespace platform
