#pragma once
// The run's view of the player profile (what the controller, the cat and the result screen
// read and write of it), served by the profile itself.

#include <string>
#include <string_view>

#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "data/CatProfile.h"
#include "data/SkinSetServerStruct.h"

namespace game {

class CatRunProfile final : public IRunProfile {
public:
    explicit CatRunProfile(CatProfile& profile) : profile_(profile) {}

    int HP() const override { return profile_.HP(); }
    int MaxHP() const override { return profile_.MaxHP(); }
    IntValue& Coins() override { return *profile_.Coins(); }
    int Level() const override { return profile_.Level()->Value(); }
    int NextLevelProgress() const override { return profile_.NextLevelProgress(); }
    void SaveProfileServerData() override { profile_.SaveProfileServerData(); }
    std::string ActiveSkinsText() const override {
        return SkinSetServerStruct::FromDictionary(profile_.ActiveSkins()).ToSting();
    }
    bool GetSkinActive(std::string_view type, std::string_view name) const override {
        return profile_.GetSkinActive(type, name);
    }
    void SetSkinActive(std::string_view type, std::string_view name) override {
        profile_.SetSkinActive(type, name);
    }

private:
    CatProfile& profile_;
};

}  // namespace game
