/*
 * Keeps typed values in an ordered map and looks them up by string_view without building a key
 * string. Reads go through Find and fall back to the caller's default when the key is missing or
 * holds another type. Writes search first, so that only a new key allocates a node and a key
 * string.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace platform {

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t def) const {
    const Value* value = Find(key);
    // No conversion between types: a key set to the float 3.0 gives the default here.
    const auto* stored = value ? std::get_if<std::int32_t>(value) : nullptr;
    return stored ? *stored : def;
}

float MemoryPreferences::GetFloat(std::string_view key, float def) const {
    const Value* value = Find(key);
    const auto* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : def;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view def) const {
    const Value* value = Find(key);
    const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(def);
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // Assigning to the variant also replaces a value of another type, so the last setter
        // decides the type.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* stored = std::get_if<std::string>(&it->second)) {
        stored->assign(value);  // reuses the old string's buffer
    } else {
        it->second = std::string(value);
    }
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Deleting a missing key does nothing.
void MemoryPreferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPreferences::DeleteAll() {
    values_.clear();
}

const MemoryPreferences::Value* MemoryPreferences::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform
