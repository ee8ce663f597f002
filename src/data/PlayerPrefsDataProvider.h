#pragma once
// The data provider over the device's preferences store: every set stores and flushes at
// once (inside a SaveBatch, when the batch ends).

#include "data/BaseDataProvider.h"

namespace game {

class PlayerPrefsDataProvider final : public BaseDataProvider {
public:
    bool SetInt(std::string_view key, std::int32_t value) override;
    std::int32_t GetInt(std::string_view key) const override;
    bool SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key) const override;
};

}  // namespace game
