/*
 * Takes the game controller through a session: start-up, best time, closing a run, the running
 * clock, the choice of rooms, reset, rewards and purchases. Each test creates the controller in an
 * empty scene with in-memory preferences and the network off, then reads the effects from three
 * places: the controller, the preferences and the messages recorded from the bus. Preferences
 * meant to be read at start-up must be stored before the controller is created. Several tests
 * publish the load-complete message first, because records are announced only after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "cat/EnemyCrossing.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/IEasyMode.h"
#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "data/NetworkServiceManager.h"
#include "data/PlayfabHelper.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"
#include "progression/BaseReward.h"
#include "progression/ProgressionController.h"
#include "world/LootSequence.h"
#include "world/ObstacleSpawner.h"
#include "world/Room.h"
#include "world/RoomTemplate.h"
#include "world/RoomsAndDoorsSequence.h"

namespace game {
namespace {

using platform::Preferences;

// Only records what it is given and leaves the level progress alone, so the profile keeps the
// values a test has set. Level 2 needs 100 x 3 = 300.
struct Progression final : ProgressionController {
    std::vector<int> added;
    void AddProgress(GameController&, int value) override { added.push_back(value); }
    int GetValueForLevel(int level) const override { return 100 * (level + 1); }
};

struct EasyTutorial : platform::Component, IEasyMode {
    bool easy = true;
    bool EasyMode() const override { return easy; }
};

// Flattens each acquisition into one line of kind, context, amount and item, so a whole event can
// be compared as text.
struct Provider final : IAnalyticsProvider {
    std::vector<std::string> events;
    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData*) override {
        events.push_back(std::to_string(static_cast<int>(kind)) + " " + std::string(context) + " " +
                         std::to_string(amount) + " " + std::string(item));
    }
};

// The counter belongs to the test and must be set before a claim; several rewards may share one.
struct Reward : BaseReward {
    int* claims = nullptr;
    void ClaimReward(GameController&) override { ++*claims; }
};

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        previous = Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        NetworkServiceManager::SetConnected(false);
        PlayfabHelper::SetHighScoreSender({});
    }
    void TearDown() override {
        NetworkServiceManager::SetConnected(false);
        // A test's sender captures that test's local variables by reference, so it must not stay
        // installed after the test.
        PlayfabHelper::SetHighScoreSender({});
        Preferences::Install(std::move(previous));
    }
    // The constant curve of 1 takes the speed-up out of the sums: at multiplier 1 and no boost, a
    // second of frames is a second of running time.
    GameController& MakeController() {
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        auto& gc = o.AddComponent<GameController>();
        gc.speedup = platform::FloatCurve::Constant(0, 100, 1);
        return gc;
    }
    // Returns the values of one message identifier in the order of publishing. A message whose
    // payload is no int appears as -1, so it can still be counted.
    std::vector<int> Published(std::int32_t id) const {
        std::vector<int> out;
        for (const auto& [mid, value] : messages)
            if (mid == id)
                out.push_back(value);
        return out;
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    std::vector<std::pair<std::int32_t, int>> messages;
    // Declared after the vector its callback writes to: members are destroyed in reverse order, so
    // the subscription goes first.
    platform::Subscription all = GameBus::Instance().Subscribe([this](const BaseMessage& m) {
        const int* value = m.DataAs<int>();
        messages.emplace_back(m.id, value != nullptr ? *value : -1);
    });
};

TEST_F(GameControllerTest, BestTimeSurvivesTheSessionAndIsAnnouncedOnlyWhenBeaten) {
    Preferences::SetInt("highscore", 40);
    GameController& gc = MakeController();
    EXPECT_EQ(gc.HighScore(), 40) << "read at start-up";
    EXPECT_TRUE(Published(GameController::MSGNewHighScore).empty()) << "silently";

    gc.SetHighScore(45);  // before the start-up sequence completes: stored, not announced
    EXPECT_EQ(Preferences::GetInt("highscore"), 45);
    EXPECT_TRUE(Published(GameController::MSGNewHighScore).empty());
    EXPECT_FALSE(gc.HighScoreUnsent()) << "a value that came from outside is not ours to send";

    // Completes the start-up. From here on a better time is announced and marked as unsent, unlike
    // the 45 set before.
    GameBus::Publish(nullptr, GameController::MSGLoadComplete);
    ASSERT_TRUE(gc.Initialized());
    gc.SetTimeRunning(30.5f);
    gc.ApplyGameResults();  // a run shorter than the best
    EXPECT_EQ(gc.HighScore(), 45);
    EXPECT_TRUE(Published(GameController::MSGNewHighScore).empty()) << "no false record";

    platform::LogCapture log;
    gc.SetHighScore(60);  // offline
    EXPECT_EQ(Published(GameController::MSGNewHighScore), std::vector<int>{60});
    EXPECT_TRUE(gc.HighScoreUnsent());
    EXPECT_EQ(Preferences::GetInt("highscoreUnsent"), 1);
    EXPECT_TRUE(log.Contains("Submitting High Score: 60"));
    gc.SetHighScore(60);
    EXPECT_EQ(Published(GameController::MSGNewHighScore).size(), 1u) << "equal: nothing";

    std::vector<std::pair<int, std::string>> sent;
    std::function<void(bool)> answer;
    // Keeps the reply callback instead of calling it, so the test decides when the backend answers
    // and can look at the state in between.
    PlayfabHelper::SetHighScoreSender(
        [&](int s, std::string_view skins, std::function<void(bool)> done) {
            sent.emplace_back(s, skins);
            answer = std::move(done);
        });
    NetworkServiceManager::SetConnected(true);
    gc.SetHighScore(70);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 70);
    EXPECT_EQ(sent[0].second, gc.RunProfile()->ActiveSkinsText());
    EXPECT_NE(sent[0].second.find(R"("skin":"red_skin")"), std::string::npos) << sent[0].second;
    EXPECT_TRUE(gc.HighScoreUnsent()) << "sent only once the backend says so";
    // A refused submission must leave the unsent mark both in memory and in the preferences, or
    // the record would never be sent again.
    answer(false);
    EXPECT_TRUE(gc.HighScoreUnsent());
    EXPECT_EQ(Preferences::GetInt("highscoreUnsent"), 1);
    gc.SubmitUnsentHighScore();
    ASSERT_EQ(sent.size(), 2u) << "a failed submission is sent again";
    answer(true);
    EXPECT_FALSE(gc.HighScoreUnsent());

    // A new session starts from what was kept.
    platform::Scene next;
    // A second controller on the same preference store stands for the next start of the game; only
    // what was written there can reach it.
    auto& again = next.CreateObject("GameController").AddComponent<GameController>();
    EXPECT_EQ(again.HighScore(), 70);
    EXPECT_FALSE(again.HighScoreUnsent());
}

TEST_F(GameControllerTest, ClosingARunAddsProgressAndTheBestUnlessEasy) {
    GameController& gc = MakeController();
    GameBus::Publish(nullptr, GameController::MSGLoadComplete);
    Progression progression;
    gc.ProgressController = &progression;
    gc.Profile().Level()->SetValue(2);
    gc.Profile().SetNextLevelProgress(30);
    // Placed on the controller's own object; no pointer to it is handed over.
    auto& tutorial = gc.gameObject().AddComponent<EasyTutorial>();
    gc.SetTimeRunning(125.7f);
    gc.ApplyGameResults();
    EXPECT_EQ(Published(GameController::MSGGameEnded).size(), 1u);
    // The running time is cut to whole seconds, not rounded: 125.7 counts as 125. Progress is
    // added even though the run is easy.
    EXPECT_EQ(progression.added, std::vector<int>{125});
    EXPECT_EQ(Preferences::GetString("Progress"), R"({"Level":2,"NextLevelProgress":30})")
        << "the progress is saved";
    EXPECT_EQ(gc.HighScore(), 0) << "easy runs set no record";
    tutorial.easy = false;
    // The same run is closed again with only the easy flag changed, so the record can come from
    // nothing else.
    gc.ApplyGameResults();
    EXPECT_EQ(gc.HighScore(), 125);
    // Progress 30 of the 300 that level 2 needs.
    EXPECT_FLOAT_EQ(gc.NormalizedProgress(), 30.0f / 300.0f);
}

TEST_F(GameControllerTest, TheClockNeverRunsBackwards) {
    GameController& gc = MakeController();
    platform::FixedStepClock clock(0.1);
    platform::FrameDriver driver(scene, clock);
    gc.SetInternalMultiplier(1.0f);
    driver.RunFrames(10);
    const float before = gc.TimeRunning();
    // Outweighs the multiplier of 1, so the net speed is negative. The clock must then stand still
    // instead of taking time off.
    gc.BoostSpeed = -2.0f;  // a slow-down stronger than the run
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(gc.TimeRunning(), before);

    // Half an hour of 60 Hz frames: the clock keeps the time to the millisecond.
    gc.BoostSpeed = 0.0f;
    gc.SetTimeRunning(0.0f);
    clock.SetStep(1.0 / 60.0);
    driver.RunFrames(108000);
    // 108000 frames of 1/60 s make 1800 s. Near 1800 neighbouring floats lie about 0.00012 apart,
    // so adding each frame to a float would pile up rounding errors well beyond this tolerance.
    EXPECT_NEAR(gc.TimeRunning(), 1800.0f, 1e-3f);
    // The score is the whole seconds. Within the tolerance the time may end just below 1800, where
    // 1799 is the right score.
    EXPECT_EQ(gc.Score(), 1799 + (gc.TimeRunning() >= 1800.0f ? 1 : 0));
}

TEST_F(GameControllerTest, RoomProgrammeBlocksRepeatAdvanceAndSkipEmptyOnes) {
    GameController& gc = MakeController();
    RoomTemplate a{"a", RoomType::KITCHEN}, b1{"b1", RoomType::BEDROOM}, b2{"b2", RoomType::MAIN};
    // Builds a sequence with one step per template, so the order of the names shows the order of
    // the steps. An empty list gives a block without steps.
    auto seq = [](std::vector<const RoomTemplate*> rooms) {
        auto s = std::make_shared<RoomsAndDoorsSequence>();
        for (const RoomTemplate* r : rooms)
            s->roomsOptions.push_back({"", 1, nullptr, {r}, DoorType::SINGLE});
        return s;
    };
    auto& parentObject = scene.CreateObject("parent");
    Room& parent = parentObject.AddComponent<Room>();
    // Asking without a parent room starts the programme from its beginning; asking with one
    // continues it. The first answer is used unchecked, so call this only for programmes that give
    // at least one room.
    auto names = [&](int count) {
        std::vector<std::string> out;
        out.push_back(gc.GetNextRoom(nullptr).room->name);
        for (int i = 1; i < count; ++i) {
            const RoomChoice c = gc.GetNextRoom(&parent);
            out.push_back(c.room ? c.room->name : "-");
        }
        return out;
    };

    gc.roomsAndDoorsSequence = {{2, seq({&a})}, {1, seq({&b1, &b2})}};
    // The first block runs twice, giving a, a. The last block then goes on repeating past its
    // count of 1, since no block follows it, and the index stays at 1.
    EXPECT_EQ(names(7), (std::vector<std::string>{"a", "a", "b1", "b2", "b1", "b2", "b1"}));
    EXPECT_EQ(gc.currentSequenceBlockNum, 1);

    gc.roomsAndDoorsSequence = {{0, seq({&a})}, {1, seq({&b1})}};
    EXPECT_EQ(names(4), (std::vector<std::string>{"a", "a", "a", "a"})) << "0 repeats: never left";

    platform::LogCapture log;
    // The middle block yields 3 x 2 = 6 rooms, exactly as many as are asked for, and the empty
    // block before it must not produce an error.
    gc.roomsAndDoorsSequence = {{1, seq({})}, {3, seq({&b1, &b2})}, {1, seq({})}};
    EXPECT_EQ(names(6), (std::vector<std::string>{"b1", "b2", "b1", "b2", "b1", "b2"}))
        << "blocks without steps are passed over";
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());

    gc.roomsAndDoorsSequence = {{1, seq({})}, {1, seq({})}};
    // With only empty blocks the search has to end with a used-up answer instead of going round
    // forever. Each of the two requests logs once.
    EXPECT_TRUE(gc.GetNextRoom(nullptr).UsedUp());
    EXPECT_TRUE(gc.GetNextRoom(&parent).UsedUp());
    EXPECT_EQ(log.CountContaining("no block of the room programme gives a room"), 2u);
    gc.roomsAndDoorsSequence.clear();
    EXPECT_TRUE(gc.GetNextRoom(&parent).UsedUp());
}

TEST_F(GameControllerTest, ResetStartsAFreshRun) {
    GameController& gc = MakeController();
    auto& proxy = scene.CreateObject("AnalyticsProxy").AddComponent<AnalyticsProxy>();
    gc.analyticsProxy = &proxy;
    auto loot = std::make_shared<LootSequence>();
    loot->items = {{LootType::COIN, 1, {"coin"}}};
    loot->KolbasaKorobPrefab = "box";
    loot->BoostKorobPrefabs = {"boost"};
    loot->NextItem(true);  // half a fork pair left over from the last run
    gc.defaultLootSequence = loot;
    // These two counters are static and outlive a run, so the reset must set them back itself:
    // this one to 0, the rooms counter to -1.
    EnemyCrossing::enemyCount = 3;
    ObstacleSpawner::roomsCounter = 9;
    gc.SetTimeRunning(12.0f);
    gc.Reset();  // no room programme: the first room cannot start, the rest still resets
    EXPECT_EQ(gc.TimeRunning(), 0.0f);
    EXPECT_EQ(proxy.Score, 0.0f);
    EXPECT_EQ(proxy.AttemptsPerSession, 1);
    EXPECT_EQ(EnemyCrossing::enemyCount, 0);
    EXPECT_EQ(ObstacleSpawner::roomsCounter, -1);
    EXPECT_FALSE(loot->ForkVisited());
    EXPECT_EQ(Published(GameController::MSGGameStarted).size(), 1u);
}

// Loot programmes named by one step only (not the controller's default) start each run
// from their beginning, so a run's loot does not depend on the run before it.
TEST_F(GameControllerTest, ResetRewindsEveryLootProgrammeOfTheRoomProgramme) {
    GameController& gc = MakeController();
    RoomTemplate room;
    room.name = "no such template";
    const auto plain = [] {
        auto loot = std::make_shared<LootSequence>();
        loot->items = {{LootType::COIN, 1, {"coin"}}, {LootType::COIN, 2, {"coin"}}};
        return loot;
    };
    auto stepLoot = plain(), sequenceLoot = plain(), laterBlockLoot = plain();
    auto first = std::make_shared<RoomsAndDoorsSequence>();
    first->defaultLootSequence = sequenceLoot;
    // The first step names its own loot and the second names none, so the sequence's default is
    // reachable only through the sequence itself.
    first->roomsOptions = {{"", 1, stepLoot, {&room}, DoorType::SINGLE},
                           {"", 1, nullptr, {&room}, DoorType::SINGLE}};
    auto second = std::make_shared<RoomsAndDoorsSequence>();
    second->roomsOptions = {{"", 1, laterBlockLoot, {&room}, DoorType::SINGLE}};
    gc.roomsAndDoorsSequence = {{1, first}, {1, second}};
    // Moves each programme off its start; otherwise a counter of 0 after the reset would prove
    // nothing.
    for (LootSequence* loot : {stepLoot.get(), sequenceLoot.get(), laterBlockLoot.get()})
        loot->NextItem(false);
    ASSERT_EQ(stepLoot->Counter(), 1);
    platform::LogCapture log;  // the template cannot be spawned here; the reset still runs
    gc.Reset();
    EXPECT_EQ(stepLoot->Counter(), 0) << "a step's own programme";
    EXPECT_EQ(sequenceLoot->Counter(), 0) << "a sequence's default programme";
    EXPECT_EQ(laterBlockLoot->Counter(), 0) << "a later block's programme";
}

TEST_F(GameControllerTest, RewardsPurchasesAndSkins) {
    GameController& gc = MakeController();
    int claims = 0;
    gc.ClaimNextReward();
    gc.ClaimAllRewards();
    EXPECT_TRUE(Published(BaseMessage::MSGNotificationDialog).empty()) << "an empty queue";

    auto& gone = scene.CreateObject("gone").AddComponent<Reward>();
    auto& kept = scene.CreateObject("kept").AddComponent<Reward>();
    gone.claims = kept.claims = &claims;
    kept.MessageCode = "reward_coins";
    gc.RewardQueue = {&gone, &kept};
    scene.Destroy(gone.gameObject());
    // Completes the destruction while the queue still holds its entry, so claiming meets a reward
    // that no longer exists. Only the kept one may count and show a dialog.
    scene.FlushDestroyed();
    std::vector<std::string> dialogs;
    auto sub = GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog, [&](const BaseMessage& m) {
        dialogs.push_back(m.DataAs<MessageBoxStruct>()->MesageCode);
    });
    gc.ClaimAllRewards();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(dialogs, std::vector<std::string>{"reward_coins"}) << "a destroyed reward is dropped";
    EXPECT_TRUE(gc.RewardQueue.empty());

    gc.Profile().Coins()->SetValue(100);
    auto& proxy = scene.CreateObject("AnalyticsProxy").AddComponent<AnalyticsProxy>();
    Provider provider;
    proxy.AddProvider(&provider);
    gc.OnSuccessfulCoinsPurchase(250);
    // 100 + 250 = 350. The balance is stored under two keys that differ only in case, and both
    // have to follow.
    EXPECT_EQ(gc.Profile().Coins()->Value(), 350);
    EXPECT_EQ(Preferences::GetInt("Coins"), 350) << "both balances agree";
    EXPECT_EQ(Preferences::GetInt("coins"), 350);
    EXPECT_EQ(provider.events, std::vector<std::string>{"1 store 250 coins"});
    PurchasableItem eyes3, eyes4;
    eyes3.prefType = eyes4.prefType = "eyes";
    eyes3.prefName = "eyes_3";
    eyes4.prefName = "eyes_4";
    gc.OnActiveStatusEventRaised(true, eyes3);
    EXPECT_TRUE(gc.SkinIsActive("eyes", "eyes_3"));
    // Both items share the type "eyes" and so compete for one choice. Switching off eyes_4 must
    // neither clear eyes_3 nor take its place.
    gc.OnActiveStatusEventRaised(false, eyes4);
    EXPECT_TRUE(gc.SkinIsActive("eyes", "eyes_3")) << "a deactivation records nothing";
    // The provider is a local variable that ends before the scene does, so the proxy has to let go
    // of its pointer here.
    proxy.RemoveProvider(&provider);
}

}  // namespace
}  // namespace game
