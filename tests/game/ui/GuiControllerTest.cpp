// The in-run display and the developer panel: the time's arguments, the placeholders before
// the player's data, the level panel set up once, the developer fields' parsing and reset,
// and the menu's fade-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "cat/CatController.h"
#include "cat/CatHitEffect.h"
#include "cat/LaserLineController.h"
#include "core/GameBus.h"
#include "core/MessageBoxStruct.h"
#include "data/PlayersDB.h"
#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/CoinHPReward.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressionController.h"
#include "progression/ProgressionUI.h"
#include "scene/main/HeadlessRun.h"
#include "ui/GUIController.h"

namespace game {
namespace {

// Runs a GUIController in a small scene, stepping frames on a fixed clock and feeding keys from a
// scripted input. Tests change the controller, the profile or a field, let frames pass, and then
// read the displayed texts and the saved preferences. The fields are bound while the GUI object is
// off, so that its creation step finds them. Displays hold placeholders until DataComplete is
// sent, so a test that expects real values sends it first.
class GuiControllerTest : public test::DataFixture {
protected:
    GuiControllerTest() {
        platform::Time::Reset();
        // Input is static and keeps the address of this fixture's member, so the destructor has to
        // take it out again before the member is destroyed.
        platform::Input::Install(&input);
        MakeController();
        platform::GameObject& o = scene.CreateObject("GUIController");
        o.SetActive(false);
        gui = &o.AddComponent<GUIController>();
        gui->game = controller;
        score = &Localized("score");
        record = &Localized("record");
        gui->Score.emplace_back(score);
        gui->record = record;
        hp = &scene.CreateObject("hp").AddComponent<platform::Text>();
        purse = &scene.CreateObject("coins").AddComponent<platform::Text>();
        gui->profileHp.emplace_back(hp);
        gui->profileCoins.emplace_back(purse);
        vertical = &Field("vertical");
        fps = &Field("fps");
        duration = &Field("duration");
        gui->catVertSpeed = vertical;
        gui->framerate = fps;
        gui->enemyDuration = duration;
        dev = &scene.CreateObject("dev");
        dev->SetActive(false);
        gui->gameplaySettings = dev;
        o.SetActive(true);
    }
    ~GuiControllerTest() override { platform::Input::Install(nullptr); }

    // The Text is added first, so it is on the object when LocalizedText arrives. Tests read the
    // arguments handed to the phrase, not the finished wording, and so do not depend on a
    // language.
    platform::LocalizedText& Localized(const char* name) {
        platform::GameObject& t = scene.CreateObject(name);
        t.AddComponent<platform::Text>();
        return t.AddComponent<platform::LocalizedText>();
    }
    platform::InputField& Field(const char* name) {
        platform::GameObject& f = scene.CreateObject(name);
        auto& field = f.AddComponent<platform::InputField>();
        field.textComponent = &f.AddComponent<platform::Text>();
        return field;
    }
    // Copied into plain strings so that a whole argument list can be compared at once.
    static std::vector<std::string> Args(const platform::LocalizedText& t) {
        return {t.Arguments().begin(), t.Arguments().end()};
    }
    void DataComplete() {
        GameBus::Publish(nullptr, GameController::MSGPLoginAndDataSequenceComplete);
    }

    platform::ScriptedInput input;
    GUIController* gui = nullptr;
    platform::LocalizedText* score = nullptr;
    platform::LocalizedText* record = nullptr;
    platform::Text* hp = nullptr;
    platform::Text* purse = nullptr;
    platform::InputField* vertical = nullptr;
    platform::InputField* fps = nullptr;
    platform::InputField* duration = nullptr;
    platform::GameObject* dev = nullptr;
    // Each frame is 1/60 s of simulated time, so RunFor(1.5) is about 90 frames however fast the
    // machine is. The clock is declared before the driver, which takes it on construction.
    platform::FixedStepClock clock{1.0 / 60.0};
    platform::FrameDriver driver{scene, clock};
};

TEST_F(GuiControllerTest, PlaceholdersUntilTheDataThenMinutesAndSeconds) {
    driver.RunFrames(2);
    EXPECT_EQ(hp->GetText(), "...");
    EXPECT_EQ(purse->GetText(), "...");
    EXPECT_EQ(Args(*record), (std::vector<std::string>{"..", ".."}));
    EXPECT_TRUE(score->Arguments().empty()) << "nothing runs before 1007";

    DataComplete();
    struct Case {
        float seconds;
        const char* minutes;
        const char* rest;
    };
    // 59 and 60 lie on either side of the minute. 125 s is 2 * 60 + 5, and the arguments come as
    // seconds, then minutes: "5", "2". The seconds are passed without padding, so 60 s gives "0",
    // "1".
    for (const Case c : {Case{59.0f, "0", "59"}, Case{60.0f, "1", "0"}, Case{125.0f, "2", "5"}}) {
        controller->SetTimeRunning(c.seconds);
        // The high score is a time in whole seconds, so it splits into the same pair as the
        // running time.
        controller->SetHighScore(static_cast<int>(c.seconds));
        driver.RunFrames(1);
        EXPECT_EQ(Args(*score), (std::vector<std::string>{c.rest, c.minutes})) << c.seconds;
        EXPECT_EQ(Args(*record), (std::vector<std::string>{c.rest, c.minutes})) << c.seconds;
    }
}

TEST_F(GuiControllerTest, TheMenusHeartsAreWhatTheNextRunStartsWith) {
    DataComplete();
    struct Case {
        int hp, maxHp;
        const char* shown;
    };
    // A run takes the profile's health held to its maximum: a new profile's 3 of 9 shows 3.
    for (const Case c : {Case{3, 9, "3"}, Case{9, 9, "9"}, Case{7, 4, "4"}}) {
        // The maximum is raised before the health is set and lowered after it. The third case thus
        // sets 7 under a maximum of 9, then drops the maximum to 4, and the display must show 4.
        Profile().SetMaxHP(9);
        Profile().SetHP(c.hp);
        Profile().SetMaxHP(c.maxHp);
        driver.RunFrames(1);
        EXPECT_EQ(hp->GetText(), c.shown) << c.hp << " of " << c.maxHp;
    }
}

TEST_F(GuiControllerTest, TheLevelPanelIsSetUpOnceHoweverOftenTheFieldsAreRefreshed) {
    ProgressionController progression;
    // Five rewards, more than the two this run earns, so the dialog count is limited by the levels
    // gained and not by the length of the sequence.
    for (int level = 1; level <= 5; ++level) {
        auto& r = scene.CreateObject("reward").AddComponent<CoinHPReward>();
        r.Value = 10;
        r.MessageCode = "lvl" + std::to_string(level);
        progression.RewardSequence.emplace_back(&r);
    }
    controller->ProgressController = &progression;
    platform::GameObject& panel = scene.CreateObject("panel");
    auto& gauge = panel.AddComponent<ProgressBar>();
    gauge.BarImage = &scene.CreateObject("bar").AddComponent<platform::UiImage>();
    auto& ui = panel.AddComponent<ProgressionUI>();
    ui.ProgressGauge = &gauge;
    gui->ProgressUI = &ui;
    int dialogs = 0;
    auto sub = GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog,
                                    [&](const BaseMessage&) { ++dialogs; });

    // Sent twice, and followed by the panel's openings, to refresh the fields repeatedly. If each
    // refresh set up the level panel again, one gauge fill would pay out several rewards.
    DataComplete();
    DataComplete();
    // Three toggles starting from a closed panel leave it open. The key is released for a frame
    // each time, so the next press counts as a new one.
    for (int i = 0; i < 3; ++i) {  // F1 open, shut, open
        input.PressKey(platform::Key::F1);
        driver.RunFrames(1);
        input.ReleaseKey(platform::Key::F1);
        driver.RunFrames(1);
    }
    EXPECT_TRUE(dev->ActiveSelf()) << "F1 toggles the panel";

    controller->Reset();
    controller->SetTimeRunning(61.0f);  // two levels gained
    controller->ApplyGameResults();
    ASSERT_EQ(controller->RewardQueue.size(), 2u);
    // Going to the menu starts the gauge on the queued rewards. Each completed fill raises one
    // dialog.
    gui->OnMenu();
    driver.RunFor(1.5);  // the first fill is done, the second under way
    EXPECT_EQ(dialogs, 1) << "one gauge fill, one reward";
    // 4.5 s in all, enough for the second fill. The total must match the two rewards queued above.
    driver.RunFor(3.0);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(GuiControllerTest, DeveloperFieldsRefuseWhatIsNotAFiniteNumberAndShowTheOldValue) {
    // The frame rate is static, so it is put to -1, no rate set, before DataComplete fills the
    // fields from it.
    platform::Application::SetTargetFrameRate(-1);
    DataComplete();
    EXPECT_EQ(fps->GetText(), "") << "no rate set: the empty field's hint names the default";
    gui->OnCatVertSpeedChanged("-0.6");
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("scrollSpeed"), -0.6f);
    // "nan" and the infinities are forms that number parsers commonly accept, so they need a
    // refusal of their own. "1.5x" has a valid start but text left over. "1e99" fits a double but
    // is beyond a float's range of about 3.4e38.
    for (const char* bad : {"nan", "inf", "-inf", "abc", "1.5x", "", " ", "1e99"}) {
        // The field is given the bad text as if typed, so the check below proves that the handler
        // puts the old value back.
        vertical->SetText(bad);
        gui->OnCatVertSpeedChanged(bad);
        EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("scrollSpeed"), -0.6f) << bad;
        EXPECT_EQ(vertical->GetText(), "-0.6") << bad;
    }
    // Spaces around a number are ignored, while a field of spaces alone was refused above.
    gui->OnEnemyDurationChanged(" 3.5 ");
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("enemyDuration"), 3.5f);
    gui->OnEnemyDurationChanged("NaN");
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("enemyDuration"), 3.5f);
    EXPECT_EQ(duration->GetText(), "3.5");

    gui->OnFramerateChanged("fast");
    EXPECT_EQ(platform::Application::TargetFrameRate(), -1);
    EXPECT_EQ(fps->GetText(), "") << "the default stays, shown as the empty field";
    gui->OnFramerateChanged(" 60 ");
    EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
    // The rate must be a whole number above zero. -1 is refused as typed text even though it is
    // the value that stands for the default, and 99999999999 does not fit a 32-bit int. The 60 set
    // before has to survive them all.
    for (const char* bad : {"0", "-1", "-30", "2.5", "fast", "nan", "99999999999"}) {
        gui->OnFramerateChanged(bad);
        EXPECT_EQ(platform::Application::TargetFrameRate(), 60) << bad;
        EXPECT_EQ(fps->GetText(), "60") << bad;
    }
    gui->OnFramerateChanged("30");
    EXPECT_EQ(platform::Application::TargetFrameRate(), 30);
    // Blank means something different here than in the number fields above: it clears the rate
    // instead of being refused.
    gui->OnFramerateChanged("  ");
    EXPECT_EQ(platform::Application::TargetFrameRate(), -1) << "emptied: the default again";
}

TEST_F(GuiControllerTest, LaserFieldsAndInvulnerabilityReachTheLaserAndEveryCat) {
    // One database is shared by the cats and the GUI, which is how the toggle reaches cats it was
    // never given directly.
    auto players = std::make_shared<PlayersDB>();
    std::vector<CatHitEffect*> hits;
    for (const char* name : {"cat", "second cat"}) {
        platform::GameObject& c = scene.CreateObject(name);
        // Off until the database is set and the hit effect is attached as a child, so the cat has
        // both when its creation step runs.
        c.SetActive(false);
        auto& cat = c.AddComponent<CatController>();
        cat.playersDB = players;
        hits.push_back(&scene.CreateObject("hit", &c).AddComponent<CatHitEffect>());
        c.SetActive(true);
    }
    platform::GameObject& laserObject = scene.CreateObject("laser");
    auto& laser = laserObject.AddComponent<LaserLineController>();
    auto& speed = Field("laser speed");
    auto& angle = Field("laser angle");
    auto& immortal = scene.CreateObject("iddqd").AddComponent<platform::Toggle>();
    gui->playersDB = players;
    gui->laser = &laser;
    gui->laserNormRotSpeed = &speed;
    gui->laserMaxAngles = &angle;
    gui->iddqd = &immortal;
    // The GUI object has been active since the fixture was built, so these late fields are picked
    // up by a frame and not by its creation step.
    driver.RunFrames(1);  // binds the fields
    // Set on the first cat alone, and before DataComplete, which copies that flag to the toggle.
    hits[0]->Immortal = true;
    DataComplete();
    EXPECT_EQ(speed.GetText(), "72");
    EXPECT_EQ(angle.GetText(), "13");
    EXPECT_TRUE(immortal.IsOn()) << "the first cat's flag";

    speed.SetText("90.5");
    // Raised on the field itself, so the value reaches the laser through the binding and not by a
    // direct call to a handler.
    speed.onEndEdit.Raise("90.5");
    angle.SetText("20");
    angle.onEndEdit.Raise("20");
    EXPECT_FLOAT_EQ(laser.RotationNominalSpeed(), 90.5f);
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("angleDelta"), 20.0f);
    for (const char* bad : {"nan", "inf", "", "12deg"}) {
        speed.SetText(bad);
        speed.onEndEdit.Raise(bad);
        angle.SetText(bad);
        angle.onEndEdit.Raise(bad);
        EXPECT_EQ(speed.GetText(), "90.5") << bad;
        EXPECT_EQ(angle.GetText(), "20") << bad;
    }
    // The refused texts changed neither the fields nor the laser: the angle is still the last
    // valid entry.
    EXPECT_FLOAT_EQ(laser.MaxAngle(), 20.0f);

    // Switched off and on again so that the toggle really changes. The second cat was not immortal
    // before, so its flag can only have come from the toggle.
    immortal.SetIsOn(false);
    EXPECT_FALSE(hits[0]->Immortal);
    immortal.SetIsOn(true);
    EXPECT_TRUE(hits[0]->Immortal);
    EXPECT_TRUE(hits[1]->Immortal) << "every cat";

    // Reset removes the saved keys and also refreshes the fields, which return to the 13 and 72
    // seen at the start.
    gui->OnResetSettings();
    EXPECT_FALSE(platform::Preferences::HasKey("angleDelta"));
    EXPECT_FALSE(platform::Preferences::HasKey("rotationNominalSpeed"));
    EXPECT_EQ(angle.GetText(), "13");
    EXPECT_EQ(speed.GetText(), "72");
}

TEST_F(GuiControllerTest, ResetDropsTheTuningAndKeepsThePlayersData) {
    DataComplete();
    gui->OnCatVertSpeedChanged("-0.9");
    gui->OnEnemyDurationChanged("4");
    // The player's values sit in the same Preferences as the tuning, so a reset that cleared
    // everything would lose them. It has to remove the tuning keys by name.
    platform::Preferences::SetInt("highscore", 77);
    platform::Preferences::SetInt("coins", 640);
    gui->OnResetSettings();
    EXPECT_FALSE(platform::Preferences::HasKey("scrollSpeed"));
    EXPECT_FALSE(platform::Preferences::HasKey("enemyDuration"));
    EXPECT_EQ(platform::Preferences::GetInt("highscore"), 77);
    EXPECT_EQ(platform::Preferences::GetInt("coins"), 640);
    EXPECT_EQ(vertical->GetText(), "-0.45") << "the fields show the defaults again";
    EXPECT_EQ(duration->GetText(), "2");
}

// The language buttons once forgot their choice: every start came back in English.
TEST_F(GuiControllerTest, TheChosenLanguageIsKeptForTheNextStart) {
    platform::Localization& phrases = platform::Localization::Current();
    // An ASSERT, because without the tables no language could be switched to and the checks below
    // would mean nothing.
    ASSERT_TRUE(phrases.LoadFolder(scene::DefaultAssetFolder() / "Localization"));
    phrases.SetLanguage("English");
    // Stands in for a restart: the language goes back to English, then a new GUIController applies
    // the stored choice in its creation step. A result of "Russian" can therefore only come from
    // the preference.
    const auto nextStart = [&] {
        phrases.SetLanguage("English");
        platform::GameObject& o = scene.CreateObject("next start");
        o.AddComponent<GUIController>();
        return phrases.CurrentLanguage();
    };
    EXPECT_EQ(nextStart(), "English") << "nothing chosen yet";
    gui->OnRussian();
    EXPECT_EQ(phrases.CurrentLanguage(), "Russian");
    EXPECT_EQ(platform::Preferences::GetString(GUIController::kLanguageKey), "Russian");
    EXPECT_EQ(nextStart(), "Russian");
    gui->OnEnglish();
    phrases.SetLanguage("Russian");
    EXPECT_EQ(nextStart(), "English");

    // Written straight into the preferences, past ChooseLanguage, to see what a start does with an
    // unknown stored name.
    platform::Preferences::SetString(GUIController::kLanguageKey, "Klingon");
    EXPECT_EQ(nextStart(), "English") << "a name no table has changes nothing";
    gui->OnRussian();
    GUIController::ChooseLanguage("Klingon");
    EXPECT_EQ(platform::Preferences::GetString(GUIController::kLanguageKey), "Russian")
        << "a refused language is not stored over the last one";
    // The localization object is shared, so the language is put back for whatever runs next.
    phrases.SetLanguage("English");
}

TEST_F(GuiControllerTest, ASecondFadeInKeepsEachElementsOwnEndAlpha) {
    auto& image = scene.CreateObject("logo").AddComponent<platform::UiImage>();
    // An end alpha other than 1, so that a fade which simply ran to full opacity would be noticed.
    image.color.a = 0.8f;
    auto& title = scene.CreateObject("title").AddComponent<platform::Text>();
    auto& play = scene.CreateObject("play").AddComponent<platform::Button>();
    gui->menu1FadeIns.emplace_back(&image);
    gui->menu1TextFadeIns.emplace_back(&title);
    gui->menu1ButtonsFadeIn.emplace_back(&play);
    int records = 0;
    gui->OnNewRecord.Bind("count", [&] { ++records; });
    // Repeated records before the menu are merged: the two calls and both fade-ins below must give
    // a single event.
    gui->NewRecordAchieved();
    gui->NewRecordAchieved();

    gui->Menu1FadeIn(0.1f);
    EXPECT_FALSE(play.Interactable());
    driver.RunFor(0.3);  // part of the way up
    // The second fade proves something only if it starts partway, so these two conditions are
    // asserted first.
    ASSERT_GT(image.color.a, 0.0f);
    ASSERT_LT(image.color.a, 0.8f);
    // Restarted while the alpha is between 0 and 0.8. Taking the current alpha as the new end
    // would leave the logo too faint for good, so the end value must be the one kept from the
    // first fade.
    gui->Menu1FadeIn(0.1f);
    driver.RunFor(3.0);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    EXPECT_FLOAT_EQ(title.GetColor().a, 1.0f);
    EXPECT_TRUE(play.Interactable());
    EXPECT_FALSE(gui->Fading());
    EXPECT_EQ(records, 1) << "two records before the menu: one event";

    image.color.a = 0.2f;  // mid-fade of some other cause; a cancelled fade jumps to the end
    gui->Menu1FadeIn(0.0f);
    // With an argument of 0 two frames are enough to reach the end, and the end is again the
    // remembered 0.8, not the 0.2 just written.
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    EXPECT_TRUE(play.Interactable());
}

}  // namespace
}  // namespace game
