#pragma once
// A scene with what the player's data needs: a recording preferences store, the shared coin
// and level assets, the GameController (which owns the profile) and, when asked for, the
// data manager on an object tagged "DataProvider".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingStore.h"
#include "core/GameController.h"
#include "core/IntValue.h"
#include "data/CatProfile.h"
#include "data/ServiceDataManager.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"

namespace game::test {

// The four default cosmetics as the profile starts with them.
inline const SkinDictionary kDefaultSkins{
    {"skin", "red_skin"}, {"eyes", "eyes_0"}, {"boom", "impact_boom"}, {"run", "noruneffect"}};

class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        auto owned = std::make_unique<RecordingStore>(&journal);
        store = owned.get();
        platform::Preferences::Install(std::move(owned));
        coins->useConstant = false;
        level->useConstant = false;
    }
    ~DataFixture() override { platform::Preferences::Install(nullptr); }

    // Creates the controller as the scene would: settings first, then the creation step
    // (which initializes the profile from the store as it is now).
    GameController& MakeController() {
        platform::GameObject& object = scene.CreateObject("GameController");
        object.SetTag("GameController");
        object.SetActive(false);
        controller = &object.AddComponent<GameController>();
        controller->Profile().UseAssets(coins, level);
        object.SetActive(true);
        return *controller;
    }

    ServiceDataManager& MakeManager() {
        platform::GameObject& object = scene.CreateObject("data");
        object.SetTag(std::string(ServiceDataManager::Tag));
        manager = &object.AddComponent<ServiceDataManager>();
        manager->CoinsValue = coins;
        return *manager;
    }

    CatProfile& Profile() { return controller->Profile(); }
    // The owned items' identifiers, in order.
    std::vector<std::string> ItemIds() {
        std::vector<std::string> ids;
        for (const IventoryItem& item : Profile().Items())
            ids.push_back(item.ItemID);
        return ids;
    }

    std::vector<std::string> journal;
    RecordingStore* store = nullptr;
    std::shared_ptr<IntValue> coins = std::make_shared<IntValue>();
    std::shared_ptr<IntValue> level = std::make_shared<IntValue>();
    platform::Scene scene;
    GameController* controller = nullptr;
    ServiceDataManager* manager = nullptr;
};

}  // namespace game::test
