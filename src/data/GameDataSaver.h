#pragma once
// Stores generic keys through the one data provider, a PlayerPrefsDataProvider made on first
// use: every set is flushed at once. See BaseDataProvider for what each call returns.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class BaseDataProvider;

class GameDataSaver {
public:
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);

private:
    static BaseDataProvider& Provider();
};

}  // namespace game
