// The tutorial on the controller's object: what each start makes of the stored keys, the
// fifth room passing it (stored, reported once, the competitive button unlocked and
// highlighted), a report that publishes another room while the tutorial passes, the mode
// chosen on the menu and while a run is open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/Tutorial.h"

namespace game {
namespace {

using platform::Preferences;

constexpr float kSpeed = 0.6f;

struct Reports : IAnalyticsProvider {
    int completed = 0;
    std::function<void()> onCompleted;
    void CompletedTutorial(float) override {
        ++completed;
        if (onCompleted)
            onCompleted();
    }
    void ItemAcquired(AcquisitionType, std::string_view, int, std::string_view,
                      const AnalyticsData*) override {}
};

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        analytics = &scene.CreateObject("AnalyticsProxy").AddComponent<AnalyticsProxy>();
        analytics->AddProvider(&reports);
        easy = &ButtonObject("easy");
        hard = &ButtonObject("hard");
        easy->onClick.Bind("easy", [this] { pressed.push_back("easy"); });
        hard->onClick.Bind("hard", [this] { pressed.push_back("hard"); });
        for (const char* state : {"competitive_idle", "competitive_highlight"}) {
            platform::AnimationClip clip;
            clip.name = state;
            clip.frames.push_back(nullptr);
            definition.clips.push_back(clip);
            definition.states.push_back({state, state, 1.0f});
        }
        platform::JsonReadResult errors;
        auto& animator = hard->gameObject().AddComponent<platform::Animator>();
        animator.SetTarget(nullptr);
        animator.SetAnimationSet(platform::AnimationSet::Create(definition, errors));
        animator.SetEnabled(false);
        highlight = &animator;
        for (const char* name : {"hint left", "hint right"})
            hints.push_back(&scene.CreateObject(name).AddComponent<platform::RectTransform>());
    }
    void TearDown() override {
        analytics->RemoveProvider(&reports);
        Preferences::Install(std::move(previous));
    }
    platform::Button& ButtonObject(const char* name) {
        return scene.CreateObject(name).AddComponent<platform::Button>();
    }
    // A start of the game: the controller's object with the tutorial, created as the scene
    // creates it.
    Tutorial& Start() {
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        o.SetActive(false);
        gc = &o.AddComponent<GameController>();
        Tutorial::Parts parts;
        parts.tutorialSpeed = kSpeed;
        parts.tutorialMinTime = 5;
        parts.easyModeButton = easy;
        parts.hardModeButton = hard;
        for (platform::RectTransform* h : hints)
            parts.TutorialMessage.emplace_back(h);
        parts.analyticsProxy = analytics;
        Tutorial& t = o.AddComponent<Tutorial>(std::move(parts));
        o.SetActive(true);
        return t;
    }
    bool HintsShown() const {
        bool all = true, any = false;
        for (const platform::RectTransform* h : hints) {
            all = all && h->gameObject().ActiveSelf();
            any = any || h->gameObject().ActiveSelf();
        }
        EXPECT_EQ(all, any) << "the hints go together";
        return all;
    }
    static void RoomPassed() { GameBus::Publish(nullptr, GameController::MSGRoomPassed); }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    Reports reports;
    AnalyticsProxy* analytics = nullptr;
    platform::Button* easy = nullptr;
    platform::Button* hard = nullptr;
    platform::Animator* highlight = nullptr;
    platform::AnimationSetDefinition definition;
    std::vector<platform::RectTransform*> hints;
    std::vector<std::string> pressed;
    GameController* gc = nullptr;
};

struct StartCase {
    const char* name;
    std::optional<int> firstLaunch, easyMode, tutorial;  // stored before the start
    bool easy, hints, unlocked, counting;
};

TEST_F(TutorialTest, EachStartFollowsWhatIsStored) {
    const StartCase cases[] = {
        {"very first start", {}, {}, {}, true, true, false, true},
        {"second start before passing", 0, {}, {}, true, false, false, true},
        {"easy after passing", 0, 1, 1, true, false, true, false},
        {"normal, tutorial not passed", 0, 0, 0, false, false, false, false},
        {"normal after passing", 0, 0, 1, false, false, true, false},
        // The mode stored decides, even on a first start.
        {"normal stored on a first start", {}, 0, {}, false, false, false, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        pressed.clear();
        for (auto [key, value] : {std::pair{Tutorial::kFirstLaunchKey, c.firstLaunch},
                                  std::pair{Tutorial::kEasyModeKey, c.easyMode},
                                  std::pair{Tutorial::kTutorialKey, c.tutorial}}) {
            if (value)
                Preferences::SetInt(key, *value);
        }
        // Shown by an earlier start of this fixture, so a start that hides them is seen to.
        for (platform::RectTransform* h : hints)
            h->gameObject().SetActive(true);
        Tutorial& t = Start();
        EXPECT_EQ(t.FirstLaunch(), !c.firstLaunch.has_value());
        EXPECT_EQ(Preferences::GetInt(Tutorial::kFirstLaunchKey, 1), 0);
        EXPECT_EQ(t.EasyMode(), c.easy);
        EXPECT_FLOAT_EQ(gc->GameModeSpeed, c.easy ? kSpeed : 1.0f);
        EXPECT_EQ(pressed, std::vector<std::string>{c.easy ? "easy" : "hard"});
        EXPECT_EQ(HintsShown(), c.hints);
        EXPECT_EQ(hard->Interactable(), c.unlocked);
        EXPECT_EQ(t.Counting(), c.counting);
        EXPECT_EQ(t.Progress(), 0);
        EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey, 1), c.easy ? 1 : 0);
        scene.Destroy(gc->gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(TutorialTest, TheFifthRoomPassesItOnceAndUnlocksTheCompetitiveMode) {
    platform::LogCapture log;
    Tutorial& t = Start();
    for (int room = 1; room <= 4; ++room)
        RoomPassed();
    EXPECT_EQ(t.Progress(), 4);
    EXPECT_FALSE(t.TutorialPassed());
    EXPECT_FALSE(hard->Interactable());
    EXPECT_TRUE(HintsShown());
    EXPECT_EQ(reports.completed, 0);

    RoomPassed();
    EXPECT_TRUE(t.TutorialPassed());
    EXPECT_EQ(Preferences::GetInt(Tutorial::kTutorialKey), 1);
    EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey, 1), 1) << "the mode stays the player's";
    EXPECT_TRUE(t.EasyMode());
    EXPECT_EQ(reports.completed, 1);
    EXPECT_TRUE(hard->Interactable());
    EXPECT_FALSE(HintsShown());
    EXPECT_TRUE(highlight->IsEnabled());
    EXPECT_TRUE(highlight->IsInState(Tutorial::kHighlightState));
    EXPECT_FALSE(t.Counting());

    RoomPassed();
    RoomPassed();
    EXPECT_EQ(t.Progress(), 5) << "later rooms change nothing";
    EXPECT_EQ(reports.completed, 1);
    EXPECT_EQ(log.CountContaining("RoomPassed!!!!!"), 5u);
    EXPECT_EQ(log.CountContaining("TutorialPassed!!!!!!!!"), 1u);
    // A press on the (now open) competitive button's cover asks for no hints any more.
    t.ShowHintsOnInactiveCompetitiveClick();
    EXPECT_FALSE(HintsShown());
}

// Passing ends the room subscription inside its own delivery. What passing sets off may
// publish another room at once (here the analytics report does): that room is not counted
// and the tutorial is not reported twice, and the subscribers after the tutorial still get
// the fifth room.
TEST_F(TutorialTest, ARoomPublishedWhilePassingIsNotCountedAgain) {
    platform::LogCapture log;
    Tutorial& t = Start();
    int nested = 0;
    reports.onCompleted = [&] {
        if (nested++ < 3)
            RoomPassed();
    };
    int later = 0;
    auto after =
        GameBus::SubscribeTo(GameController::MSGRoomPassed, [&](const BaseMessage&) { ++later; });
    for (int room = 1; room <= 5; ++room)
        RoomPassed();
    EXPECT_EQ(reports.completed, 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(t.Progress(), 5);
    EXPECT_EQ(log.CountContaining("RoomPassed!!!!!"), 5u);
    EXPECT_EQ(log.CountContaining("TutorialPassed!!!!!!!!"), 1u);
    EXPECT_EQ(later, 6) << "five rooms and the one published while passing";
}

TEST_F(TutorialTest, ALockedPressShowsTheHintsUntilTheTutorialIsPassed) {
    Preferences::SetInt(Tutorial::kFirstLaunchKey, 0);
    Tutorial& t = Start();
    ASSERT_FALSE(HintsShown());
    t.ShowHintsOnInactiveCompetitiveClick();
    EXPECT_TRUE(HintsShown());
    t.SetTutorialPassed(true);
    EXPECT_FALSE(HintsShown());
    EXPECT_EQ(reports.completed, 1);
    t.ShowHintsOnInactiveCompetitiveClick();
    EXPECT_FALSE(HintsShown());
}

TEST_F(TutorialTest, SwitchingBackToEasyStartsNoCountingUntilTheNextStart) {
    Preferences::SetInt(Tutorial::kFirstLaunchKey, 0);
    Preferences::SetInt(Tutorial::kEasyModeKey, 0);
    platform::LogCapture log;
    Tutorial& t = Start();
    t.SetEasyMode(true);
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, kSpeed);
    EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey), 1);
    EXPECT_TRUE(gc->EasyMode());
    RoomPassed();
    EXPECT_FALSE(t.Counting());
    EXPECT_EQ(t.Progress(), 0);
    EXPECT_FALSE(log.Contains("RoomPassed!!!!!"));
    t.SetEasyMode(false);
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, 1.0f);
    EXPECT_EQ(Preferences::GetInt(Tutorial::kEasyModeKey), 0);
}

// A run keeps the mode it started with: the mode chosen while it is open (paused on the
// menu) counts from the next run on, its speed and whether it may set the record alike.
TEST_F(TutorialTest, AModeChosenDuringARunCountsFromTheNextRun) {
    Preferences::SetInt(Tutorial::kTutorialKey, 1);
    Tutorial& t = Start();
    GameBus::Publish(nullptr, GameController::MSGLoadComplete);
    gc->Reset();  // no room programme: the first room cannot start, the rest still resets
    gc->SetTimeRunning(90.0f);
    t.SetEasyMode(false);  // paused, the competitive mode chosen
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, kSpeed) << "the open run keeps the tutorial speed";
    EXPECT_TRUE(gc->EasyMode());
    gc->ApplyGameResults();
    EXPECT_EQ(gc->HighScore(), 0) << "a run played at the tutorial speed sets no record";

    gc->Reset();
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, 1.0f);
    EXPECT_FALSE(gc->EasyMode());
    gc->SetTimeRunning(40.0f);
    t.SetEasyMode(true);  // and back, during the competitive run
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, 1.0f);
    gc->ApplyGameResults();
    EXPECT_EQ(gc->HighScore(), 40) << "played at full speed, it counts";
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, 1.0f) << "until the next run starts";
    gc->Reset();
    EXPECT_FLOAT_EQ(gc->GameModeSpeed, kSpeed);
}

}  // namespace
}  // namespace game
