// Started by the profile restart tests, each run a fresh process: plays the game's start-up
// against the real preferences file in <folder> (the data folder), loads the player's data
// as the login sequence does, then:
//
//   profile_child <folder> play    changes every part of the profile, prints "ready" and
//                                  waits to be killed
//   profile_child <folder> grant   grants the item "scarf", prints "ready", waits to be killed
//   profile_child <folder> term    keeps a reserved key without a flush, prints "ready" and
//                                  quits cleanly on SIGTERM
//   profile_child <folder> read    prints the loaded profile as one JSON line
//
// Exit codes: 2 bad arguments, 3 the store opened memory-only.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/IntValue.h"
#include "data/DeviceStorage.h"
#include "data/LocalDataStorage.h"
#include "data/ServiceDataManager.h"
#include "data/SkinSetServerStruct.h"
#include "platform/app/Application.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"

namespace {

using game::CatProfile;
using game::ServiceDataManager;

struct Snapshot {
    int coins = 0;
    int hp = 0;
    int maxhp = 0;
    int level = 0;
    int progress = 0;
    std::vector<std::string> items;
    std::string skins;
    std::string dailyTasks;
    std::string unsyncedItems;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("coins", self.coins);
        v("hp", self.hp);
        v("maxhp", self.maxhp);
        v("level", self.level);
        v("progress", self.progress);
        v("items", self.items);
        v("skins", self.skins);
        v("dailyTasks", self.dailyTasks);
        v("unsyncedItems", self.unsyncedItems);
    }
};

void Ready() {
    std::puts("ready");
    std::fflush(stdout);
}

[[noreturn]] void WaitToBeKilled() {
    for (;;)
        pause();
}

void Play(CatProfile& profile, ServiceDataManager& manager) {
    profile.AddCoins(300);  // a run's coins
    manager.PurchaseItem("hat_top", 60, {});
    profile.SetMaxHP(5);
    profile.SetHP(4);
    profile.SetSkinActive("eyes", "eyes_3");
    profile.Level()->SetValue(2);
    profile.SetNextLevelProgress(35);
    profile.SaveProfileServerData();
    manager.SaveTasks(R"({"Task1":"run_far","Task1Progress":2})");
    // Last, so no later change through the data manager stores the balance for it.
    profile.Coins()->SetValue(profile.Coins()->Value() - 40);  // a health purchase
}

int Term() {
    game::LocalDataStorage::SaveUnsyncedItems("scarf");  // waits for the next flush
    platform::Application::InstallTerminationHandlers();
    Ready();
    while (!platform::Application::QuitRequested()) {
        platform::Application::PollSignals();
        usleep(1000);
    }
    return 0;
}

void Read(const CatProfile& profile) {
    Snapshot s;
    s.coins = profile.Coins()->Value();
    s.hp = profile.HP();
    s.maxhp = profile.MaxHP();
    s.level = profile.Level()->Value();
    s.progress = profile.NextLevelProgress();
    for (const auto& item : profile.Items())
        s.items.push_back(item.ItemID);
    s.skins = game::SkinSetServerStruct::FromDictionary(profile.ActiveSkins()).ToSting();
    s.dailyTasks = game::LocalDataStorage::GetDailyTasks();
    s.unsyncedItems = game::LocalDataStorage::GetUnsyncedItems();
    std::puts(platform::ToJson(s).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string mode = argv[2];
    if (mode != "play" && mode != "grant" && mode != "term" && mode != "read")
        return 2;
    platform::Log::SetConsoleEnabled(false);
    if (!game::DeviceStorage::Open(argv[1]))
        return 3;

    // The scene's part of the start-up: the shared coin and level assets handed to the
    // controller before it is created, the data manager, then the local data load.
    auto coins = std::make_shared<game::IntValue>();
    auto level = std::make_shared<game::IntValue>();
    coins->useConstant = false;
    level->useConstant = false;
    platform::Scene scene;
    platform::GameObject& controllerObject = scene.CreateObject("GameController");
    controllerObject.SetActive(false);
    auto& controller = controllerObject.AddComponent<game::GameController>();
    controller.Profile().UseAssets(coins, level);
    controllerObject.SetActive(true);
    platform::GameObject& dataObject = scene.CreateObject("DataProvider");
    dataObject.SetTag(std::string(ServiceDataManager::Tag));
    auto& manager = dataObject.AddComponent<ServiceDataManager>();
    manager.CoinsValue = coins;
    manager.LoadLocalData();

    if (mode == "play") {
        Play(controller.Profile(), manager);
    } else if (mode == "grant") {
        manager.GrantItem("scarf");
    } else if (mode == "term") {
        return Term();
    } else {
        Read(controller.Profile());
        return 0;
    }
    Ready();
    WaitToBeKilled();
}
