#pragma once
// Where generic keys of the game's data are kept (the daily tasks keep theirs through
// GameDataSaver). Setters return true when the value was stored and made durable; getters
// return 0, 0.0 or "" for a key the provider does not hold.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class BaseDataProvider {
public:
    virtual ~BaseDataProvider() = default;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(std::string_view key) const = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key) const = 0;

protected:
    BaseDataProvider() = default;
    BaseDataProvider(const BaseDataProvider&) = default;
    BaseDataProvider& operator=(const BaseDataProvider&) = default;
};

}  // namespace game
