// The tutorial in the built main scene, for a new player: the first start in the easy mode
// with its hints and the competitive button locked; the bot passing five doors unlocks and
// highlights it and reports the tutorial once; a press on the locked button shows the
// hints again; easy runs end without a record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "scene/main/ReplayRun.h"
#include "scene/main/ScriptedPlayer.h"
#include "scene/screens/TutorialScreens.h"
#include "ui/Tutorial.h"

#include "../RunWorld.h"

namespace game {
namespace {

using platform::Preferences;

struct Reports : IAnalyticsProvider {
    int completed = 0;
    void CompletedTutorial(float) override { ++completed; }
    void ItemAcquired(AcquisitionType, std::string_view, int, std::string_view,
                      const AnalyticsData*) override {}
};

class TutorialSceneTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        Preferences::DeleteKey(Tutorial::kEasyModeKey);  // a new player
    }
    void TearDown() override {
        if (main.analytics != nullptr)
            main.analytics->RemoveProvider(&reports);
        RunWorld::TearDown();
    }
    void BuildWithReports() {
        Build();
        main.analytics->AddProvider(&reports);
    }
    platform::GameObject& Named(const char* name) const {
        platform::GameObject* o = world->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    platform::Button& Hard() const {
        return *Named("HardModeButton").GetComponent<platform::Button>();
    }
    bool HintShown(const char* name) const { return Named(name).ActiveSelf(); }
    scene::ScriptedPlayer& Bot(float skill) {
        auto& bot = world->CreateObject("bot").AddComponent<scene::ScriptedPlayer>();
        bot.input = &input;
        bot.main = &main;
        bot.SetSkill(skill, 11);
        return bot;
    }

    Reports reports;
};

TEST_F(TutorialSceneTest, AFirstStartIsEasyWithHintsAndTheCompetitiveModeLocked) {
    BuildWithReports();
    Frames(1);
    ASSERT_NE(main.tutorial, nullptr);
    EXPECT_TRUE(main.tutorial->EasyMode());
    EXPECT_TRUE(main.tutorial->FirstLaunch());
    EXPECT_EQ(Preferences::GetInt(Tutorial::kFirstLaunchKey, 1), 0);
    // Stored by the easy button's press, so the runs' recordings replay in the easy mode.
    EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey), 1);
    EXPECT_FLOAT_EQ(main.controller->GameModeSpeed, scene::screens::kTutorialSpeed);
    for (const char* hint : {"TutorialHintMenu", "TutorialHintLeft", "TutorialHintRight",
                             "TutorialHintAvoid", "TutorialHintSplit"})
        EXPECT_TRUE(HintShown(hint)) << hint;
    EXPECT_FALSE(Hard().Interactable());
    EXPECT_TRUE(Named("HardModeLock").ActiveSelf());
    EXPECT_TRUE(Named("EasyModeButton chosen").ActiveSelf());
    EXPECT_FALSE(Named("HardModeButton chosen").ActiveSelf());
}

TEST_F(TutorialSceneTest, FiveDoorsPassTheTutorialAndHighlightTheCompetitiveButton) {
    DoorsOnly();
    BuildWithReports();
    scene::ScriptedPlayer& bot = Bot(1.0f);
    int rooms = 0;
    auto sub =
        GameBus::SubscribeTo(GameController::MSGRoomPassed, [&](const BaseMessage&) { ++rooms; });
    for (int f = 0; f < 60 * 120 && rooms < 5; ++f) {
        Frames(1);
        if (rooms == 4) {
            ASSERT_FALSE(main.tutorial->TutorialPassed());
        }
    }
    ASSERT_EQ(rooms, 5);
    EXPECT_TRUE(main.tutorial->TutorialPassed());
    EXPECT_EQ(Preferences::GetInt(Tutorial::kTutorialKey), 1);
    EXPECT_EQ(reports.completed, 1);
    EXPECT_TRUE(Hard().Interactable());
    auto* animator = Hard().gameObject().GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(animator->IsInState(Tutorial::kHighlightState));
    EXPECT_FALSE(HintShown("TutorialHintLeft"));
    EXPECT_FALSE(HintShown("TutorialHintMenu"));
    Frames(60 * 20);
    EXPECT_EQ(reports.completed, 1) << "later rooms change nothing";
    EXPECT_GT(rooms, 5);
    // Back on the menu, its world frozen, the button glows with the highlight.
    world->Destroy(bot.gameObject());
    main.states->SwitchState("Menu");
    float warmest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        warmest = std::max(warmest, 1.0f - Hard().normalColor.b);
    }
    EXPECT_GT(warmest, 0.3f);
    EXPECT_TRUE(Named("HardModeSparkle").ActiveSelf());
    EXPECT_FLOAT_EQ(Hard().transform().LocalScale().x, 1.0f);
}

TEST_F(TutorialSceneTest, APressOnTheLockedButtonShowsTheHintsAgain) {
    Preferences::SetInt(Tutorial::kFirstLaunchKey, 0);
    Build();
    Frames(1);
    CloseOverlays();
    ASSERT_FALSE(HintShown("TutorialHintMenu")) << "a second start shows no hints";
    // The competitive button, under its lock (the pointer counts from the bottom).
    Tap({270 + 115, 480 + 112});
    EXPECT_TRUE(HintShown("TutorialHintMenu"));
    EXPECT_TRUE(HintShown("TutorialHintLeft"));
    EXPECT_EQ(TopState(), "Menu") << "the press on the lock starts no run";
    EXPECT_TRUE(main.tutorial->EasyMode());
}

TEST_F(TutorialSceneTest, ACompetitivePlayerChoosesTheModeOnTheMenu) {
    Preferences::SetInt(Tutorial::kFirstLaunchKey, 0);
    Preferences::SetInt(Tutorial::kTutorialKey, 1);
    Build();
    Frames(1);
    CloseOverlays();
    ASSERT_TRUE(Hard().Interactable());
    Tap({270 + 115, 480 + 112});
    EXPECT_FALSE(main.tutorial->EasyMode());
    EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey), 0);
    EXPECT_FLOAT_EQ(main.controller->GameModeSpeed, 1.0f);
    EXPECT_TRUE(Named("HardModeButton chosen").ActiveSelf());
    EXPECT_FALSE(Named("EasyModeButton chosen").ActiveSelf());
    Tap({270 - 115, 480 + 112});
    EXPECT_TRUE(main.tutorial->EasyMode());
    EXPECT_FLOAT_EQ(main.controller->GameModeSpeed, scene::screens::kTutorialSpeed);
    EXPECT_EQ(TopState(), "Menu");
}

// The bot plays badly in the easy mode until its runs end: each is counted in the level
// progress, none sets the best time.
TEST_F(TutorialSceneTest, EasyRunsLeaveTheHighScoreAlone) {
    Furnish();
    Build();
    Bot(0.0f);
    int ended = 0;
    auto sub =
        GameBus::SubscribeTo(GameController::MSGGameEnded, [&](const BaseMessage&) { ++ended; });
    for (int f = 0; f < 60 * 600 && ended < 2; ++f)
        Frames(1);
    ASSERT_EQ(ended, 2);
    EXPECT_EQ(main.controller->HighScore(), 0);
    EXPECT_FALSE(Preferences::HasKey(GameController::kHighScoreKey));
    EXPECT_GT(main.controller->Profile().NextLevelProgress() +
                  main.controller->Profile().Level()->Value(),
              0)
        << "the runs still count for the level";
}

// A new player's run is recorded with its mode, so it plays back at the tutorial speed it
// was played at, in a runner that otherwise plays the competitive mode.
TEST(TutorialReplayTest, AnEasyRunPlaysBackInTheEasyMode) {
    std::vector<scene::Replay> recorded;
    scene::HeadlessOptions o;
    o.seed = 5;
    o.minutes = 8.0;  // long enough for the worst bot to end a run at the easy speed
    o.skill = 0.0f;
    o.easyMode = true;
    o.assets = scene::DefaultAssetFolder();
    o.recorded = [&recorded](const scene::Replay& r) { recorded.push_back(r); };
    platform::Log::SetConsoleEnabled(false);
    scene::RunHeadless(o);
    ASSERT_FALSE(recorded.empty());
    const scene::Replay& r = recorded.front();
    const auto mode =
        std::find_if(r.settings.begin(), r.settings.end(),
                     [](const scene::ReplaySetting& s) { return s.key == "easyMode"; });
    ASSERT_NE(mode, r.settings.end());
    EXPECT_EQ(mode->intValue, 1);
    scene::HeadlessOptions here;
    here.assets = scene::DefaultAssetFolder();
    const scene::ReplayVerdict v = scene::PlayReplay(r, here);
    platform::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(v.matches);
    EXPECT_EQ(v.summary.deaths, 1);
}

}  // namespace
}  // namespace game
