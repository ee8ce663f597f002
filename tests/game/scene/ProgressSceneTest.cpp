// The main scene's start-up and what lives between runs in it: the stored data is loaded
// before the menu, the day's tasks stand, and the equipped skin shows on the cat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "core/GameBus.h"
#include "data/GetPlayerDataStateLogic.h"
#include "data/ServiceDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "store/PurchasableItem.h"

namespace game::testing {
namespace {

// The run world with two lookups: what a part of the cat wears, and a store item by its id.
class ProgressSceneTest : public RunWorld {
protected:
    // Reads the override set from the animator that sits beside the part's sprite renderer. The
    // result is null when there is no animator or no set, and the set stays owned elsewhere.
    const platform::AnimationOverrideSet* Dress(
        const platform::Handle<platform::SpriteRenderer>& part) {
        const auto* a = part->gameObject().GetComponent<platform::Animator>();
        return a ? a->OverrideSet().get() : nullptr;
    }
    // Returns a pointer still owned by the scene's item list, or null for an unknown id. The tests
    // use the result unchecked, so they must pass ids that exist.
    PurchasableItem* Item(std::string_view id) {
        for (const auto& item : main.progress.items) {
            if (item->prefName == id)
                return item.get();
        }
        return nullptr;
    }
};

TEST_F(ProgressSceneTest, StartUpLoadsTheStoredDataBeforeTheMenu) {
    // The stored values have to be written before Build, because start-up reads them there.
    platform::Preferences::SetInt("Coins", 640);
    platform::Preferences::SetString("Inventory", R"({"Items":[{"ItemID":"calico_skin"}]})");
    platform::Preferences::SetString("Skins", R"({"skin":"calico_skin","eyes":"eyes_0"})");
    platform::Preferences::SetString("Progress", R"({"Level":4,"NextLevelProgress":17})");
    std::vector<std::int32_t> order;
    // Subscribed before Build for the same reason: the messages are sent while it runs. The
    // returned subscription is kept in a variable so that it lasts through the test.
    auto sub = GameBus::Instance().Subscribe([&](const BaseMessage& m) {
        if (m.id == GameController::MSGInventoryAquired ||
            m.id == GameController::MSGPlayerDataLoaded ||
            m.id == GameController::MSGPLoginAndDataSequenceComplete ||
            m.id == DailyTaskManager::MSGNewDay || m.id == GameController::MSGLoadComplete ||
            m.id == GameController::MSGMenuEntered)
            order.push_back(m.id);
    });
    Build();
    // Compares the full sequence, so a message that is missing, sent twice or out of order fails.
    EXPECT_EQ(order, (std::vector<std::int32_t>{1014, 1006, 1007, 3000, 1011, 1005}))
        << "the data is in before the menu is entered";
    EXPECT_EQ(TopState(), "Menu");
    EXPECT_TRUE(main.controller->Initialized());
    EXPECT_TRUE(GetPlayerDataStateLogic::MSGPlayerDataLoaded);
    CatProfile& profile = main.controller->Profile();
    // Compares addresses, not amounts: two separate profiles holding the same number of coins
    // would fail.
    EXPECT_EQ(&main.controller->RunProfile()->Coins(), profile.Coins().get()) << "one profile";
    EXPECT_EQ(profile.Coins(), main.progress.coins) << "the scene's shared value";
    // Comes to 690, so the day's reward is added to the stored coins and doesn't replace them.
    EXPECT_EQ(profile.Coins()->Value(), 640 + 50) << "stored coins and the first day's reward";
    EXPECT_EQ(profile.Level()->Value(), 4);
    EXPECT_EQ(profile.NextLevelProgress(), 17);
    EXPECT_EQ(main.progress.tasks->Tasks().size(), 3u);
    EXPECT_TRUE(Item("calico_skin")->Active());
    EXPECT_FALSE(Item("red_skin")->Active());
    ASSERT_NE(Dress(main.cat->body), nullptr);
    EXPECT_EQ(Dress(main.cat->body)->Name(), "Cat/calico_body");
    EXPECT_EQ(Dress(main.cat->head)->Name(), "Cat/calico_head");
}

TEST_F(ProgressSceneTest, ABoughtSkinShowsOnTheCatAtOnce) {
    Build();
    // Enough to cover the price of 600 whatever the profile held before.
    main.controller->Profile().AddCoins(1000);
    main.progress.data->PurchaseItem("siamese_skin", 600, {});
    EXPECT_TRUE(Item("siamese_skin")->Active());
    EXPECT_EQ(Dress(main.cat->body)->Name(), "Cat/siamese_body");
    // Activating another skin must replace the worn one. The item id and the set name differ here:
    // red_skin wears the ginger set.
    Item("red_skin")->SetActive(true);
    EXPECT_EQ(Dress(main.cat->body)->Name(), "Cat/ginger_body");
    // The choice must also be in storage by now, without a separate save.
    EXPECT_NE(platform::Preferences::GetString("Skins").find(R"("skin":"red_skin")"),
              std::string::npos);
}

TEST_F(ProgressSceneTest, TheMenuAfterARunHandsOutTheLevelsRewards) {
    Build();
    GameController& gc = *main.controller;
    // Read after Build, so coins paid during start-up are not counted as a level reward.
    const int before = gc.Profile().Coins()->Value();
    int dialogs = 0;
    auto sub = GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog,
                                    [&](const BaseMessage&) { ++dialogs; });
    gc.SetTimeRunning(61.0f);  // a first run: levels 1 and 2
    gc.ApplyGameResults();
    ASSERT_EQ(gc.RewardQueue.size(), 2u);
    // Sends the menu's message directly instead of going through the run's end states.
    GameBus::Publish(nullptr, GameController::MSGMenuEntered);
    Seconds(3.0);  // the menu's level panel fills once per level, one reward each time
    EXPECT_TRUE(gc.RewardQueue.empty());
    EXPECT_EQ(dialogs, 2);
    // Both rewards together come to 100 coins, paid on top of what was there.
    EXPECT_EQ(gc.Profile().Coins()->Value(), before + 100);
}

// The profile window's tasks tab: a press on a finished task's row collects its reward, the
// task leaves the list and the rows show what is left.
TEST_F(ProgressSceneTest, PressingAFinishedTaskInTheProfileWindowCollectsIt) {
    Build();
    DailyTaskManager& tasks = *main.progress.tasks;
    ASSERT_EQ(tasks.Tasks().size(), 3u);
    DailyTask& first = *tasks.Tasks()[0].Get();
    // Kept as a copy, so the comparison below need not read the task after it has left the list.
    const std::string firstName = first.TaskName;
    // Applying the full target finishes the task whatever progress it had.
    first.ApplyProgress(first.MaxProgress);
    ASSERT_TRUE(first.Finished());
    const int before = main.controller->Profile().Coins()->Value();

    platform::GameObject* tab = world->FindByName("Tab profile_tab_tasks");
    ASSERT_NE(tab, nullptr);
    // Invokes the click handler directly, without pointer input. The tab is pressed first so that
    // the task rows are on show.
    tab->GetComponent<platform::Button>()->onClick.Invoke();
    platform::GameObject* row = world->FindByName("Task 0");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetComponent<platform::Button>(), nullptr) << "the row is the collect control";
    row->GetComponent<platform::Button>()->onClick.Invoke();

    // The amount depends on which task the day chose, so only an increase is required.
    EXPECT_GT(main.controller->Profile().Coins()->Value(), before) << "the reward is paid";
    ASSERT_EQ(tasks.Tasks().size(), 2u);
    for (const auto& t : tasks.Tasks())
        EXPECT_NE(t->TaskName, firstName) << "the collected task is gone";
    // Two tasks remain for rows 0 and 1. Row 2 can still be found by name, so rows are hidden and
    // not destroyed.
    EXPECT_TRUE(world->FindByName("Task 1")->ActiveSelf());
    EXPECT_FALSE(world->FindByName("Task 2")->ActiveSelf()) << "a row without a task is hidden";
    // Row 0 has moved on to the next task, which is why the same button now finds nothing to
    // collect.
    row->GetComponent<platform::Button>()->onClick.Invoke();  // an unfinished task: nothing
    EXPECT_EQ(tasks.Tasks().size(), 2u);
}

}  // namespace
}  // namespace game::testing
