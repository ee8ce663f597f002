#pragma once
// A provider kind reserved for keeping the data on the social network. Nothing selects it
// (GameDataSaver always uses the device). It keeps nothing: every operation logs the error
// "FacebookDataProvider: <operation> is not implemented", setters return false and getters
// the empty value, so a caller that reaches it by mistake sees a failure, not a crash.

#include "data/BaseDataProvider.h"

namespace game {

class FacebookDataProvider final : public BaseDataProvider {
public:
    bool SetInt(std::string_view key, std::int32_t value) override;
    std::int32_t GetInt(std::string_view key) const override;
    bool SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key) const override;
};

}  // namespace game
