// The menu's chrome and the steering indicator as the main scene wires them: the backdrop,
// the mute button, the settings window that opens out of its gear, the run states driving
// the indicator, the welcome's gift, and the developer panel's laser and iddqd fields.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "cat/CatHitEffect.h"
#include "core/GameSettings.h"
#include "core/PauseStateLogic.h"
#include "platform/anim/Animator.h"
#include "platform/state/StateMachine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "ui/GUIController.h"
#include "ui/MenuStateLogic.h"

namespace game {
namespace {

class MenuSceneTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        GameSettings::SetMusic(true);
        GameSettings::SetSound(true);
        Build();
    }
    platform::GameObject& Find(const char* name) {
        platform::GameObject* o = world->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T>
    T& On(const char* name) {
        T* c = Find(name).GetComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // A press and release on the object's button, as the event system sends them.
    void Press(const char* name) {
        auto& b = On<platform::Button>(name);
        b.OnPointerDown({});
        b.OnPointerUp({});
        b.OnPointerClick({});
    }
    std::string_view Look(const char* name) {
        return On<platform::Animator>(name).CurrentStateName();
    }
};

TEST_F(MenuSceneTest, TheBackdropHidesTheEmptyWorldUntilAGameIsUnderWay) {
    Frames(1);
    auto& backdrop = On<platform::UiImage>("MenuBackdrop");
    EXPECT_FLOAT_EQ(backdrop.color.a, 1.0f);
    Play();
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.0f) << "the run's screens show the room";
    main.states->SwitchState("Menu");
    Frames(1);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.0f) << "the menu after a run shows the room, shaded";
}

TEST_F(MenuSceneTest, TheMuteButtonSwitchesMusicAndSoundAndStepsAsideForThePause) {
    Frames(1);
    CloseOverlays();
    platform::GameObject& mute = Find("MuteButton");
    EXPECT_TRUE(mute.ActiveInHierarchy());
    Press("MuteButton");
    EXPECT_FALSE(GameSettings::Music());
    EXPECT_FALSE(GameSettings::Sound());
    EXPECT_EQ(platform::Preferences::GetInt("music", 1), 0);
    Press("MuteButton");
    EXPECT_TRUE(GameSettings::Music());
    EXPECT_TRUE(GameSettings::Sound());

    StartRunning();
    EXPECT_TRUE(mute.ActiveInHierarchy()) << "in the run too";
    main.states->SwitchState("Pause");
    Frames(1);
    EXPECT_FALSE(mute.ActiveInHierarchy()) << "the pause window has the screen";
    main.pause->OnResume();
    Frames(1);
    EXPECT_TRUE(mute.ActiveInHierarchy());
}

// The menu bar's gear and mute button were drawn over the windows' own Back buttons.
TEST_F(MenuSceneTest, TheMenuBarStepsAsideWhileAWindowIsOpen) {
    Frames(1);
    platform::GameObject& mute = Find("MuteButton");
    platform::GameObject& gear = Find("SettingsPanel");
    ASSERT_TRUE(mute.ActiveInHierarchy());
    ASSERT_TRUE(gear.ActiveInHierarchy());
    Press("ProfileButton");
    Frames(1);
    EXPECT_FALSE(mute.ActiveInHierarchy());
    EXPECT_FALSE(gear.ActiveInHierarchy());
    Press("ProfileBack");
    Frames(1);
    EXPECT_TRUE(mute.ActiveInHierarchy());
    EXPECT_TRUE(gear.ActiveInHierarchy());
}

// The store's preview cat stood over the first row of the tasks tab.
TEST_F(MenuSceneTest, TheStoresPreviewCatKeepsOffTheTasksTab) {
    Frames(1);
    Press("ProfileButton");
    Frames(1);
    platform::GameObject& preview = Find("Preview");
    EXPECT_TRUE(preview.ActiveInHierarchy());
    Press("Tab profile_tab_tasks");
    Frames(1);
    EXPECT_FALSE(preview.ActiveInHierarchy());
    Press("Tab profile_tab_skins");
    Frames(1);
    EXPECT_TRUE(preview.ActiveInHierarchy());
}

TEST_F(MenuSceneTest, TheSettingsWindowOpensOutOfItsGearAndShrinksBackIntoIt) {
    Frames(1);
    CloseOverlays();
    auto& panel = On<platform::RectTransform>("SettingsPanel");
    const platform::Vec2 closed = panel.Size();
    platform::GameObject& content = Find("SettingsContent");
    EXPECT_FALSE(content.ActiveInHierarchy());
    Press("SettingsGear");
    Seconds(0.2);
    EXPECT_FALSE(content.ActiveInHierarchy()) << "still opening";
    Seconds(0.4);
    EXPECT_TRUE(content.ActiveInHierarchy());
    EXPECT_GT(panel.Size().x, closed.x * 3);
    EXPECT_FALSE(Find("SettingsGear").ActiveSelf());

    // The window shows and switches what is stored.
    auto& music = On<platform::Toggle>("MusicToggle");
    EXPECT_TRUE(music.IsOn());
    music.SetIsOn(false);
    EXPECT_FALSE(GameSettings::Music());
    EXPECT_FALSE(Find("MuteButton").ActiveSelf()) << "the window has the switches";

    Press("SettingsClose");
    EXPECT_FALSE(content.ActiveInHierarchy()) << "the content goes first";
    Seconds(0.6);
    EXPECT_EQ(panel.Size(), closed);
    EXPECT_TRUE(Find("SettingsGear").ActiveSelf());
    EXPECT_TRUE(Find("MuteButton").ActiveSelf());
    EXPECT_EQ(main.states->CurrentStateName(), "Menu") << "the press played nothing";
}

TEST_F(MenuSceneTest, TheSteeringIndicatorFollowsTheRun) {
    platform::GameObject& go = Find("GoButton");
    EXPECT_FALSE(go.ActiveInHierarchy());
    Play();
    EXPECT_TRUE(go.ActiveInHierarchy());
    Frames(1);
    EXPECT_EQ(Look("GoArrow"), "idle");
    Tap({100, 300});  // starts the run
    input.PointerDown({500, 300});
    Frames(2);
    EXPECT_EQ(Look("GoArrow"), "right");
    input.MovePointer({40, 300});
    Frames(2);
    EXPECT_EQ(Look("GoArrow"), "left");
    input.PointerUp();
    main.states->SwitchState("Menu");
    Frames(1);
    EXPECT_FALSE(go.ActiveInHierarchy()) << "hidden when the run is left";
}

TEST_F(MenuSceneTest, TheWelcomesGiftOpensEachTimeTheWelcomeIsShown) {
    Frames(1);
    CloseOverlays();
    platform::GameObject& welcome = Find("DailyWelcome");
    GUIController::current->OnNewDay();
    Frames(1);
    EXPECT_EQ(Look("Gift"), "open");
    const platform::SpritePtr box = On<platform::UiImage>("Gift").sprite;
    Seconds(1.2);
    EXPECT_EQ(Look("Gift"), "tasks");
    EXPECT_NE(On<platform::UiImage>("Gift").sprite, box) << "the picture follows the animator";
    welcome.SetActive(false);
    GUIController::current->OnNewDay();
    Frames(1);
    EXPECT_EQ(Look("Gift"), "open");
}

TEST_F(MenuSceneTest, TheDeveloperPanelEditsTheLaserAndMakesTheCatInvulnerable) {
    Frames(1);
    input.PressKey(platform::Key::F1);
    Frames(1);
    input.ReleaseKey(platform::Key::F1);
    Frames(1);
    ASSERT_TRUE(Find("GameplaySettings").ActiveSelf());
    auto& angle = On<platform::InputField>("LaserAngle");
    EXPECT_EQ(angle.GetText(), "13");
    angle.onEndEdit.Raise("25");
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat("angleDelta"), 25.0f);
    auto& iddqd = On<platform::Toggle>("Iddqd");
    EXPECT_FALSE(iddqd.IsOn());
    iddqd.SetIsOn(true);
    auto* hit = main.cat->gameObject().GetComponentInChildren<CatHitEffect>(true);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->Immortal);
}

// The taps that skip the result screen come quickly: the menu that comes back after it takes
// no play for a moment, from its button, its background or the keys, and then does.
TEST_F(MenuSceneTest, PlayWaitsAMomentAfterTheMenuAppears) {
    const std::vector<std::pair<const char*, std::function<void()>>> controls = {
        {"play button",
         [this] {
             Tap({270, 480});
         }},
        {"background",
         [this] {
             Tap({8, 400});
         }},  // beside the main page
        {"Space",
         [this] {
             input.PressKey(platform::Key::Space);
             Frames(1);
             input.ReleaseKey(platform::Key::Space);
             Frames(1);
         }},
    };
    for (const auto& [name, press] : controls) {
        SCOPED_TRACE(name);
        main.states->SwitchState("Menu");
        Frames(1);
        CloseOverlays();
        EXPECT_TRUE(main.menu->PlayGuarded());
        press();
        EXPECT_EQ(TopState(), "Menu") << "one tap too many plays nothing";
        WaitOutPlayGuard();
        press();
        EXPECT_EQ(TopState(), "Playing");
    }
}

// Outside the profile or the leaderboard window a tap closes the window; it starts no run.
// The menu bar's gear and mute button, which the window's Back would lie under, step aside.
TEST_F(MenuSceneTest, ATapOutsideAWindowOfTheMenuClosesIt) {
    auto& pages = *main.menu->gameObject().GetComponent<platform::StateMachine>();
    Frames(1);
    CloseOverlays();
    WaitOutPlayGuard();
    for (const char* window : {"Profile", "Leaderboard"}) {
        SCOPED_TRACE(window);
        pages.SwitchState(window);
        Frames(1);
        EXPECT_FALSE(Find("SettingsPanel").ActiveSelf());
        EXPECT_FALSE(Find("MuteButton").ActiveSelf());
        for (const platform::Vec2 at : {platform::Vec2{4, 480}, platform::Vec2{270, 956}}) {
            Tap(at);
            EXPECT_EQ(pages.CurrentStateName(), "Main");
            EXPECT_EQ(TopState(), "Menu");
            EXPECT_TRUE(Find("SettingsPanel").ActiveSelf());
            EXPECT_TRUE(Find("MuteButton").ActiveSelf());
            pages.SwitchState(window);
            Frames(1);
        }
        Tap({270, 480});  // on the window itself
        EXPECT_EQ(pages.CurrentStateName(), window);
        pages.SwitchState("Main");
    }
    Tap({8, 400});
    EXPECT_EQ(TopState(), "Playing") << "with no window open the background plays";
}

// The keys that play (Space, Return) do not while a window is open over the menu: Return
// ends the edit of a developer field, and the profile window hides the menu's play.
TEST_F(MenuSceneTest, TheKeysThatPlayWaitWhileAWindowIsOpen) {
    auto& pages = *main.menu->gameObject().GetComponent<platform::StateMachine>();
    platform::GameObject& dev = Find("GameplaySettings");
    Frames(1);
    CloseOverlays();
    WaitOutPlayGuard();
    const auto key = [this](platform::Key k) {
        input.PressKey(k);
        Frames(1);
        input.ReleaseKey(k);
        Frames(1);
    };
    key(platform::Key::F1);
    ASSERT_TRUE(dev.ActiveSelf());
    auto& fps = On<platform::InputField>("Framerate");
    fps.Focus();
    input.TypeText("30");
    key(platform::Key::Return);
    EXPECT_EQ(platform::Application::TargetFrameRate(), 30) << "Return ended the edit";
    EXPECT_EQ(TopState(), "Menu") << "and played nothing";
    key(platform::Key::Space);
    EXPECT_EQ(TopState(), "Menu");
    dev.SetActive(false);
    platform::Application::SetTargetFrameRate(-1);

    pages.SwitchState("Profile");
    Frames(1);
    for (const platform::Key k : {platform::Key::Space, platform::Key::Return})
        key(k);
    EXPECT_EQ(TopState(), "Menu");
    pages.SwitchState("Main");
    Frames(1);
    key(platform::Key::Return);
    EXPECT_EQ(TopState(), "Playing") << "with nothing open Return plays";
}

// The window's --hold-loading: the scene built without the player's data, which comes later.
class HeldPlayerDataTest : public testing::RunWorld {};

TEST_F(HeldPlayerDataTest, TheLoadingCoverStaysOverTheMenuUntilTheDataComes) {
    world = std::make_unique<platform::Scene>();
    pool = std::make_unique<platform::ObjectPool>(*world);
    platform::ObjectPool::SetCurrent(pool.get());
    main = scene::BuildMainScene(*world, *pool, content, false);
    driver = std::make_unique<platform::FrameDriver>(*world, clock);
    Frames(2);
    platform::GameObject* cover = world->FindByName("Loading");
    platform::GameObject* header = world->FindByName("MenuHeader");
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(cover->ActiveInHierarchy());
    EXPECT_FALSE(header->ActiveSelf()) << "the numbers wait for the data";
    Tap();
    EXPECT_EQ(TopState(), "Menu") << "the cover takes the taps: nothing under it plays";

    scene::LoadPlayerData(main.progress);
    Frames(1);
    EXPECT_FALSE(cover->ActiveInHierarchy());
    EXPECT_TRUE(header->ActiveSelf());
}

}  // namespace
}  // namespace game
