// The back key (Escape, a phone's back button) in the main scene: it closes the topmost open
// window or dialog first, in the order they are drawn, and reaches the run's pause toggle
// only when none is open.

#include <gtest/gtest.h>

#include "../RunWorld.h"
#include "core/BackKey.h"
#include "core/BackKeyTarget.h"
#include "core/GameBus.h"
#include "platform/state/StateMachine.h"
#include "platform/ui/Button.h"
#include "ui/GUIController.h"

namespace game {
namespace {

class BackKeySceneTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        Build();
        Frames(1);
        CloseOverlays();
    }
    platform::GameObject& Find(const char* name) {
        platform::GameObject* o = world->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void Key(platform::Key key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    }
    void Back() { Key(platform::Key::Escape); }
    platform::StateMachine& Pages() {
        return *main.menu->gameObject().GetComponent<platform::StateMachine>();
    }
    std::size_t OpenDialogs() {
        std::size_t n = 0;
        for (platform::Transform* t : Find("Dialogs").transform().Children())
            n += t->gameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    void ShowDialog() {
        GameBus::Publish(BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGNotificationDialog,
                                                       nullptr, "reward_coins",
                                                       "reward_caption_level", {}));
        Frames(1);
    }
};

// Opened in one order, drawn in another: the dialog lies over the developer panel opened
// after it, the panel over the welcome, the welcome over the menu's profile window.
TEST_F(BackKeySceneTest, BackClosesTheTopmostWindowFirstAndTheMenuStays) {
    platform::GameObject& dev = Find("GameplaySettings");
    platform::GameObject& welcome = Find("DailyWelcome");
    Pages().SwitchState("Profile");
    GUIController::current->OnNewDay();
    ShowDialog();
    Key(platform::Key::F1);
    ASSERT_TRUE(dev.ActiveSelf());
    ASSERT_TRUE(welcome.ActiveSelf());
    ASSERT_EQ(OpenDialogs(), 1u);

    Back();
    EXPECT_EQ(OpenDialogs(), 0u) << "the dialog is drawn over everything";
    EXPECT_TRUE(dev.ActiveSelf());
    Back();
    EXPECT_FALSE(dev.ActiveSelf());
    EXPECT_TRUE(welcome.ActiveSelf());
    Back();
    EXPECT_FALSE(welcome.ActiveSelf());
    EXPECT_EQ(Pages().CurrentStateName(), "Profile");
    Back();
    EXPECT_EQ(Pages().CurrentStateName(), "Main");
    Back();
    EXPECT_EQ(TopState(), "Menu") << "with nothing open the menu stays";
    EXPECT_EQ(Pages().CurrentStateName(), "Main");
}

TEST_F(BackKeySceneTest, BackClosesTheLeaderboardAndTheSettingsWindow) {
    Pages().SwitchState("Leaderboard");
    Frames(1);
    Back();
    EXPECT_EQ(Pages().CurrentStateName(), "Main");

    platform::GameObject& shade = Find("SettingsShade");
    platform::GameObject& content = Find("SettingsContent");
    for (const double opening : {0.2, 0.7}) {  // while it opens, and open
        SCOPED_TRACE(opening);
        Find("SettingsGear").GetComponent<platform::Button>()->onClick.Invoke();
        Seconds(opening);
        ASSERT_TRUE(shade.ActiveSelf());
        Back();
        EXPECT_FALSE(shade.ActiveSelf());
        EXPECT_FALSE(content.ActiveSelf());
        Seconds(0.7);
        EXPECT_FALSE(content.ActiveSelf()) << "an opening cut short stays closed";
        EXPECT_TRUE(Find("SettingsGear").ActiveSelf());
    }
    EXPECT_EQ(TopState(), "Menu");
}

// In a run the key pauses and resumes, except that a window over the run or the pause
// (the developer panel, a dialog) is closed first, and that press pauses nothing.
TEST_F(BackKeySceneTest, InARunAWindowTakesTheKeyBeforeThePause) {
    StartRunning();
    platform::GameObject& dev = Find("GameplaySettings");
    Key(platform::Key::F1);
    ASSERT_TRUE(dev.ActiveSelf());
    Back();
    EXPECT_FALSE(dev.ActiveSelf());
    EXPECT_EQ(TopState(), "Playing");
    Back();
    EXPECT_EQ(TopState(), "Pause");
    ShowDialog();
    Back();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(TopState(), "Pause");
    Back();
    EXPECT_EQ(TopState(), "Playing");
}

}  // namespace
}  // namespace game
