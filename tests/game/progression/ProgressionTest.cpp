// Levels from run seconds, the reward sequence and its queue, and what claiming gives.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/MessageBoxStruct.h"
#include "platform/app/Application.h"
#include "progression/CoinHPReward.h"
#include "progression/ProgressKeeper.h"
#include "progression/ProgressionController.h"

namespace game {
namespace {

// Writes each acquisition down as "context amount item", for example "level up 3 hp", so a test
// compares plain strings. The acquisition type and the extra data are left out of the record.
struct Provider final : IAnalyticsProvider {
    std::vector<std::string> events;
    void ItemAcquired(AcquisitionType, std::string_view context, int amount, std::string_view item,
                      const AnalyticsData*) override {
        events.push_back(std::string(context) + " " + std::to_string(amount) + " " +
                         std::string(item));
    }
};

// Gives each test a controller, a progression without rewards until Sequence fills it, and a
// record of the dialogs' codes. Application is used through static calls, so it is reset both
// before and after a test, and pause or quit signals of one test do not carry over to the next.
class ProgressionTest : public test::DataFixture {
protected:
    ProgressionTest() {
        platform::Application::ResetForTesting();
        MakeController();
        MakeManager();
        dialogs =
            GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog, [this](const BaseMessage& m) {
                messages.push_back(m.DataAs<MessageBoxStruct>()->MesageCode);
            });
    }
    ~ProgressionTest() override { platform::Application::ResetForTesting(); }

    // A coin reward of `level` coins for each level from 1 to `count`.
    void Sequence(int count) {
        // A second call replaces the sequence instead of adding to it. The earlier reward
        // components stay in the scene; just the references to them are dropped.
        progression.RewardSequence.clear();
        for (int level = 1; level <= count; ++level) {
            auto& r = scene.CreateObject("reward").AddComponent<CoinHPReward>();
            r.Type = ContOrHPType::Coins;
            r.Value = level;
            r.MessageCode = "lvl" + std::to_string(level);
            progression.RewardSequence.emplace_back(&r);
        }
    }
    // Reads the queue as level numbers, which works because Sequence gives the reward of level n
    // the value n. The cast is unchecked and the pointer is used directly, so the queue must hold
    // CoinHPReward objects and no null element.
    std::vector<int> Queued() {
        std::vector<int> levels;
        for (const auto& r : controller->RewardQueue)
            levels.push_back(static_cast<CoinHPReward*>(r.Get())->Value);
        return levels;
    }

    ProgressionController progression;
    std::vector<std::string> messages;
    platform::Subscription dialogs;
};

TEST_F(ProgressionTest, RunSecondsBecomeLevelsAndQueueEachLevelsReward) {
    struct Case {
        int level, progress, seconds;
        int wantLevel, wantProgress;
        std::vector<int> queued;
    };
    // Levels 2 to 30: starting at level 1, the reward of level 1 itself is not given again.
    std::vector<int> upToMax;
    for (int l = 2; l <= 30; ++l)
        upToMax.push_back(l);
    // Level n takes 60 * n points, and level 0 takes 1. A first run of 61 s spends 1 and then 60,
    // so it ends on level 2 with nothing left. With 59 points saved, 61 more make 120; level 1
    // takes 60 and the other 60 are short of the 120 that level 2 needs. From level 1 to level 30
    // it takes 60 * (1 + ... + 29) = 26100 points, so a sum near INT_MAX reaches the top, where
    // the leftover becomes 0.
    const std::vector<Case> cases = {
        {0, 0, 61, 2, 0, {1, 2}},  // a first run: level 0 needs 1 point
        {1, 0, 59, 1, 59, {}},
        {1, 59, 61, 2, 60, {2}},
        {1, 0, 185, 3, 5, {2, 3}},
        {1, 0, 0, 1, 0, {}},
        {29, 0, 100000, 30, 0, {30}},  // the last element is granted too; the rest dropped
        {30, 10, 500, 30, 10, {}},     // at the top nothing changes
        {34, 7, 500, 34, 7, {}},       // above it (a shortened table) neither
        {1, INT_MAX - 10, 100, 30, 0, upToMax},  // no wrap past the int limit
    };
    Sequence(30);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " + " + std::to_string(c.seconds) + " s");
        // The cases share one controller and one profile, so the queue is emptied and both profile
        // values are set anew; otherwise rewards of the case before would show up in this one.
        controller->RewardQueue.clear();
        Profile().Level()->SetValue(c.level);
        Profile().SetNextLevelProgress(c.progress);
        progression.AddProgress(*controller, c.seconds);
        EXPECT_EQ(Profile().Level()->Value(), c.wantLevel);
        EXPECT_EQ(Profile().NextLevelProgress(), c.wantProgress);
        EXPECT_EQ(Queued(), c.queued);
    }
}

TEST_F(ProgressionTest, AFirstRunOf61SecondsShowsTwoDialogsAndPaysBoth) {
    Sequence(30);
    coins->SetValue(0);
    controller->ProgressController = &progression;
    // The fraction is dropped: 61.4 s count as 61 points, exactly the 1 + 60 that lead from level
    // 0 to level 2.
    controller->SetTimeRunning(61.4f);
    controller->ApplyGameResults();
    // The new level is already stored at this point, before any reward has been claimed.
    EXPECT_EQ(store->GetString("Progress"), R"({"Level":2,"NextLevelProgress":0})");
    controller->ClaimAllRewards();
    EXPECT_EQ(messages, (std::vector<std::string>{"lvl1", "lvl2"}));
    // The rewards of levels 1 and 2 pay 1 + 2 = 3 coins, and the balance is stored under both
    // spellings of the key.
    EXPECT_EQ(coins->Value(), 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(ProgressionTest, TheNextRewardNeverReadsOutsideTheSequence) {
    BaseReward* reward = nullptr;
    // The argument is the level the player has now. The result is the level of the next reward,
    // counted from 1, or -1 when there is none, in which case the pointer is set to null.
    EXPECT_EQ(progression.GetNextReward(0, reward), -1) << "empty";
    Sequence(1);
    EXPECT_EQ(progression.GetNextReward(0, reward), 1);
    EXPECT_EQ(reward, progression.RewardSequence[0].Get());
    EXPECT_EQ(progression.GetNextReward(1, reward), -1);
    EXPECT_EQ(reward, nullptr);
    progression.AddProgress(*controller, 1);
    EXPECT_EQ(Queued(), std::vector<int>{1}) << "the one element is granted";

    Sequence(5);
    // Indices 2 and 3 hold the rewards of levels 3 and 4. With both empty, the search from level 2
    // goes on to index 4 and answers 5.
    progression.RewardSequence[2] = {};
    progression.RewardSequence[3] = {};
    EXPECT_EQ(progression.GetNextReward(2, reward), 5) << "null elements are skipped";
    progression.RewardSequence[4] = {};
    EXPECT_EQ(progression.GetNextReward(2, reward), -1);
    // MaxLevel bounds the search even where the sequence is longer: elements for levels 4 and 5
    // exist here but are not offered.
    progression.MaxLevel = 3;
    Sequence(5);
    EXPECT_EQ(progression.GetNextReward(3, reward), -1) << "nothing above the top";
    EXPECT_EQ(progression.GetNextReward(2, reward), 3) << "the top level's reward is shown";
}

TEST_F(ProgressionTest, PointsPerLevelAreWorkedOutWideAndClamped) {
    // 60 * 0 would make level 0 free, so the result is held at 1 or more. The same floor catches
    // negative levels, down to INT_MIN below.
    EXPECT_EQ(progression.GetValueForLevel(0), 1);
    EXPECT_EQ(progression.GetValueForLevel(1), 60);
    EXPECT_EQ(progression.GetValueForLevel(3), 180);
    progression.BaseNextLevelValue = 1000000;
    progression.NextLevelMultiplier = 1000;
    EXPECT_EQ(progression.GetValueForLevel(30), INT_MAX) << "no wrap before the clamp";
    EXPECT_EQ(progression.GetValueForLevel(INT_MIN), 1);
}

TEST_F(ProgressionTest, AHealthRewardGivesWhatFitsUnderTheCeilingAndSaysSo) {
    auto& proxy = scene.CreateObject("AnalyticsProxy").AddComponent<AnalyticsProxy>();
    Provider provider;
    proxy.AddProvider(&provider);
    auto& hp = scene.CreateObject("hp").AddComponent<CoinHPReward>();
    hp.Type = ContOrHPType::HP;
    hp.Value = 3;
    hp.MessageCode = "reward_hp";
    // The health before the claim, the health after it, and the part that was really given.
    struct Case {
        int maxhp, want, granted;
        const char* message;
    };
    // The ceiling is 9. From 5 the whole 3 fits; from 8 the sum 11 is cut to 9, so 1 is granted;
    // at 9 nothing is. Whenever less than the full value is given, the dialog uses the code with
    // the "_ceiling" ending.
    for (const Case c : {Case{5, 8, 3, "reward_hp"}, Case{8, 9, 1, "reward_hp_ceiling"},
                         Case{9, 9, 0, "reward_hp_ceiling"}}) {
        SCOPED_TRACE(c.maxhp);
        Profile().SetMaxHP(c.maxhp);
        provider.events.clear();
        messages.clear();
        controller->RewardQueue.emplace_back(&hp);
        controller->ClaimNextReward();
        EXPECT_EQ(Profile().MaxHP(), c.want);
        EXPECT_EQ(hp.LastGranted(), c.granted);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        // Analytics hears of the amount granted, not the reward's nominal value, and a grant of 0
        // is not reported at all.
        const std::vector<std::string> reported =
            c.granted > 0
                ? std::vector<std::string>{"level up " + std::to_string(c.granted) + " hp"}
                : std::vector<std::string>{};
        EXPECT_EQ(provider.events, reported);
    }
    // The provider is a local that dies with this function while the proxy stays in the scene, so
    // its pointer has to be taken out first. The checks above are EXPECTs, which do not return
    // early, so this line is reached.
    proxy.RemoveProvider(&provider);
}

TEST_F(ProgressionTest, QueuedRewardsAreClaimedWhenTheGamePausesOrQuits) {
    // The keeper is not called by the test; having it in the scene is what ties pause and quit to
    // claiming the queue.
    auto& keeper = scene.CreateObject("keeper").AddComponent<ProgressKeeper>();
    (void)keeper;
    Sequence(30);
    coins->SetValue(0);
    Profile().Level()->SetValue(1);
    progression.AddProgress(*controller, 185);
    ASSERT_EQ(Queued(), (std::vector<int>{2, 3}));
    platform::Application::NotifyPause(true);
    EXPECT_TRUE(controller->RewardQueue.empty());
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_TRUE(store->Unflushed().empty()) << "on disk before the game is gone";

    platform::Application::NotifyPause(false);
    // The first 185 points left level 3 with 5 points. 180 more make 185, level 3 takes 180, and
    // level 4 is reached with 5 left, so quitting adds 4 coins to the 5 already paid.
    progression.AddProgress(*controller, 180);
    ASSERT_EQ(Queued(), std::vector<int>{4});
    platform::Application::Quit();
    EXPECT_TRUE(controller->RewardQueue.empty());
    EXPECT_EQ(store->GetInt("Coins"), 9);
}

}  // namespace
}  // namespace game
