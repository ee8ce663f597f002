// Banners (101) and reward dialogs (102): banners arriving together show together and go
// by themselves, texts from outside are shown as they are, each dialog answers its own
// sender once, and what cannot be shown is logged and dropped. Also the loading cover, the
// close button and the settings panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/BaseMessage.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "data/GetPlayerDataStateLogic.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "ui/CloseButton.h"
#include "ui/LoadingAnimation.h"
#include "ui/NotificationDialog.h"
#include "ui/NotificationManager.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageSystem.h"
#include "ui/SettingsUI.h"

namespace game {
namespace {

using platform::GameObject;

// Fixture for tests that build their objects by hand in an empty scene. The destructor body runs
// before the members are destroyed, so the earlier preferences store is back in place while the
// scene still exists. The scene and clock are declared before the driver because the driver is
// constructed from both.
class PopupsAndDialogsTest : public ::testing::Test {
protected:
    PopupsAndDialogsTest() {
        platform::Time::Reset();
        // Install hands back the store it replaces. Keeping it lets the destructor restore it, so
        // what a test stores stays in memory and does not reach the next test.
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    }
    ~PopupsAndDialogsTest() override { platform::Preferences::Install(std::move(previous)); }

    // The system's own object also serves as the parent of its banners. That is why the tests can
    // pass popups.gameObject() to Banners() and find them among its children.
    PopupMessageSystem& Popups() {
        GameObject& o = scene.CreateObject("popups");
        o.AddComponent<platform::RectTransform>();
        auto& system = o.AddComponent<PopupMessageSystem>();
        system.MessageParent = &o;
        system.PopupMessagePrefab = [](GameObject& parent) -> GameObject* {
            GameObject& b = parent.scene().CreateObject("banner", &parent);
            // The width of 400 is what the later size check compares with, so both have to change
            // together.
            b.AddComponent<platform::RectTransform>().SetFixed({0.5f, 1}, {}, {400, 80});
            auto& popup = b.AddComponent<PopupMessage>();
            popup.Icon = &b.scene().CreateObject("icon", &b).AddComponent<platform::UiImage>();
            popup.MessageText = &b.scene().CreateObject("text", &b).AddComponent<platform::Text>();
            return &b;
        };
        return system;
    }
    // Reads the texts in child order and skips inactive children. The skip matters because closed
    // banners are kept as inactive children and would otherwise count as shown.
    std::vector<std::string> Banners(const GameObject& parent) const {
        std::vector<std::string> texts;
        for (platform::Transform* child : parent.transform().Children()) {
            if (auto* p = child->gameObject().GetComponent<PopupMessage>();
                p != nullptr && child->gameObject().ActiveSelf())
                texts.push_back(p->MessageText->GetText());
        }
        return texts;
    }

    // Builds a manager whose prefab records every dialog it makes in shown, in order of creation.
    // Those are plain pointers: a dialog is gone one frame after it closes, so a test must not
    // touch its entry after that.
    NotificationManager& Dialogs() {
        GameObject& o = scene.CreateObject("dialogs");
        auto& manager = o.AddComponent<NotificationManager>();
        manager.CanvasParent = &o;
        manager.DialogPrefab = [this](GameObject& parent) -> INotificationDialog* {
            GameObject& d = parent.scene().CreateObject("dialog", &parent);
            auto& dialog = d.AddComponent<NotificationDialog>();
            // Captures d by reference, which is fine because it is called only while the prefab is
            // running.
            const auto text = [&](const char* name) {
                GameObject& t = d.scene().CreateObject(name, &d);
                t.AddComponent<platform::Text>();
                return &t.AddComponent<platform::LocalizedText>();
            };
            dialog.CaptionArg = text("caption");
            dialog.MessageArg = text("message");
            dialog.MessageIcon =
                &d.scene().CreateObject("icon", &d).AddComponent<platform::UiImage>();
            shown.push_back(&dialog);
            return &dialog;
        };
        return manager;
    }
    // Publishes with a null sender and takes the message before the caption. An empty callback is
    // allowed and stands for a sender that wants no answer.
    static void Publish102(std::string message, std::string caption, MessageBoxResultCallback cb,
                           platform::SpritePtr icon = nullptr) {
        GameBus::Publish(BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGNotificationDialog,
                                                       std::move(icon), std::move(message),
                                                       std::move(caption), std::move(cb)));
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    // A fixed step makes the timings below depend on simulated frames and not on the speed of the
    // machine.
    platform::FixedStepClock clock{1.0 / 60.0};
    platform::FrameDriver driver{scene, clock};
    std::vector<NotificationDialog*> shown;
};

TEST_F(PopupsAndDialogsTest, BannersArrivingTogetherShowTogetherAndGoByThemselves) {
    auto& popups = Popups();
    const auto banner = [](std::string text) {
        GameBus::Publish(BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGPopupMessage,
                                                       nullptr, std::move(text)));
    };
    banner("Task complete");
    banner("{0} beat you: {1}%");  // a text from outside, with format marks
    driver.RunFrames(1);
    EXPECT_EQ(Banners(popups.gameObject()),
              (std::vector<std::string>{"Task complete", "{0} beat you: {1}%"}));
    // After 1.0 s both banners are well inside their 3 s. Another 2.6 s brings the total to at
    // least 3.6 s, past the 3.3 s that showing and closing take together, with 0.3 s to spare.
    driver.RunFor(1.0);
    EXPECT_EQ(Banners(popups.gameObject()).size(), 2u) << "still open";
    driver.RunFor(2.6);  // 3 s shown, 0.3 s closing
    EXPECT_TRUE(Banners(popups.gameObject()).empty());
}

TEST_F(PopupsAndDialogsTest, ClosedBannersShowTheNextMessagesInTheirPlacesAtFullSize) {
    auto& popups = Popups();
    // Laid out as the game's template does: by the banners present when it is made.
    popups.PopupMessagePrefab = [inner = popups.PopupMessagePrefab](GameObject& parent) {
        // Counted before inner adds its child, so the first banner gets 0, the second -100 and the
        // third -200. Inactive kept banners count too, and a banner keeps the place it got when it
        // was made.
        const auto n = static_cast<float>(parent.transform().ChildCount());
        GameObject* b = inner(parent);
        b->transform().SetLocalPosition({0, -100.0f * n, 0});
        return b;
    };
    const auto banner = [](std::string text) {
        GameBus::Publish(BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGPopupMessage,
                                                       nullptr, std::move(text)));
    };
    // Places and objects run in parallel, one entry for each active banner. Comparing the object
    // pointers tells a reused banner from a new one that merely stands in the same place.
    struct Shown {
        std::vector<float> places;
        std::vector<GameObject*> objects;
    };
    const auto shown = [&popups] {
        Shown s;
        for (platform::Transform* child : popups.gameObject().transform().Children()) {
            if (child->gameObject().ActiveSelf()) {
                s.places.push_back(child->LocalPosition().y);
                s.objects.push_back(&child->gameObject());
            }
        }
        return s;
    };
    // The first frame builds the spare banners, so the wrapped prefab has to be set before it.
    // Otherwise the spares would lack the stacked positions.
    driver.RunFrames(1);
    EXPECT_EQ(popups.KeptBanners(), 3u) << "built with the scene";
    EXPECT_TRUE(Banners(popups.gameObject()).empty());

    banner("one");
    banner("two");
    // No frame runs between publishing and this snapshot: a banner must be up by the time Publish
    // returns.
    const Shown first = shown();
    EXPECT_EQ(Banners(popups.gameObject()), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(first.places, (std::vector<float>{0.0f, -100.0f})) << "stacked";
    driver.RunFor(3.5);
    EXPECT_TRUE(Banners(popups.gameObject()).empty());

    banner("three");
    banner("four");
    const Shown again = shown();
    EXPECT_EQ(Banners(popups.gameObject()), (std::vector<std::string>{"three", "four"}));
    EXPECT_EQ(again.places, first.places) << "each in the place a new banner would take";
    EXPECT_EQ(again.objects, first.objects) << "the same banners, not new ones";
    // One second lets the reused banner finish opening, yet leaves "three" and "four" on screen
    // for the next step.
    driver.RunFor(1.0);
    const auto* rt = again.objects[0]->GetComponent<platform::RectTransform>();
    EXPECT_EQ(rt->Size().x, 400.0f) << "a kept banner opens to its full width again";

    // More at once than were built ahead: the next place gets a new banner, kept too.
    banner("five");
    // With "three" and "four" still up, "five" takes the last spare at -200. "six" finds none
    // left, so a banner is made while three children exist, which puts it at -300 and raises the
    // kept count from 3 to 4.
    banner("six");
    EXPECT_EQ(Banners(popups.gameObject()).size(), 4u);
    EXPECT_EQ(shown().places, (std::vector<float>{0.0f, -100.0f, -200.0f, -300.0f}));
    EXPECT_EQ(popups.KeptBanners(), 4u);
    driver.RunFor(3.5);
    EXPECT_TRUE(Banners(popups.gameObject()).empty());
}

// Walks through the ways a message can fail: a payload of the wrong type, a prefab whose object
// lacks the needed component, and no prefab at all. A failure must leave one log entry and nothing
// on screen.
TEST_F(PopupsAndDialogsTest, WhatCannotBeShownIsLoggedAndDropped) {
    platform::LogCapture log;
    auto& popups = Popups();
    GameBus::Publish(nullptr, BaseMessage::MSGPopupMessage, std::string("not a box"));
    // Swapped in before any frame has run, so no spare banner exists that could take "hello" and
    // hide the failure.
    popups.PopupMessagePrefab = [](GameObject& parent) -> GameObject* {
        return &parent.scene().CreateObject("not a banner", &parent);
    };
    popups.AddMessageToQueue(nullptr, "hello");
    popups.PopupMessagePrefab = {};
    popups.AddMessageToQueue(nullptr, "hello");
    // The counts below are taken after this frame, so building spares without a template must not
    // log the same text a second time.
    driver.RunFrames(1);
    EXPECT_TRUE(Banners(popups.gameObject()).empty());
    EXPECT_EQ(log.CountContaining("Popup message without a MessageBoxData"), 1u);
    EXPECT_EQ(log.CountContaining("makes no PopupMessage"), 1u);
    EXPECT_EQ(log.CountContaining("template or parent is not set"), 1u);

    auto& dialogs = Dialogs();
    GameBus::Publish(nullptr, BaseMessage::MSGNotificationDialog, 7);
    EXPECT_EQ(log.CountContaining("without a MessageBoxStruct"), 1u);
    dialogs.DialogPrefab = {};
    Publish102("reward_coins", "reward_caption_level", {});
    EXPECT_EQ(log.CountContaining("Notification dialog prefab is nor set!"), 1u);
    // The prefab was still set when the payload of 7 arrived, so an empty list also shows that a
    // wrong payload is refused before a dialog is made.
    EXPECT_TRUE(shown.empty());
}

TEST_F(PopupsAndDialogsTest, EachDialogAnswersItsOwnSenderOnce) {
    auto& manager = Dialogs();
    std::vector<std::string> answers;
    // The name is copied into the returned callback, which outlives this call; answers and manager
    // are locals of the test and can be held by reference. The sender reported is the manager,
    // although Publish102 sends with null.
    const auto answer = [&](std::string who) {
        return [&answers, who, &manager](platform::Component* sender, MessageBoxResult r) {
            EXPECT_EQ(sender, &manager);
            answers.push_back(who + "=" + std::to_string(static_cast<int>(r)));
        };
    };
    Publish102("reward_coins", "reward_caption_level", answer("level"),
               std::make_shared<platform::Sprite>());
    Publish102("reward_task", "  ", answer("task"));
    Publish102("reward_daily", "reward_caption_daily", {});
    ASSERT_EQ(shown.size(), 3u) << "dialogs stack";
    EXPECT_TRUE(shown[0]->MessageIcon->IsEnabled());
    EXPECT_FALSE(shown[1]->MessageIcon->IsEnabled()) << "no icon given";
    EXPECT_EQ(shown[1]->CaptionArg->PhraseName(), "") << "a blank caption shows nothing";
    EXPECT_EQ(shown[1]->MessageArg->PhraseName(), "reward_task");

    // Both taps come without a frame between them, so the dialog object still exists for the
    // second one, and its callback must already be spent.
    shown[0]->CloseDialogClick();
    shown[0]->CloseDialogClick();  // a second tap while it closes
    EXPECT_EQ(answers, (std::vector<std::string>{"level=1"}));
    shown[2]->CloseDialogClick();  // no callback of its own: nobody else is told
    EXPECT_EQ(answers, (std::vector<std::string>{"level=1"}));
    // The dialogs are closed in the order 0, 2, 1. A manager that kept one shared callback, or
    // answered by position in the stack, would give a different list here.
    shown[1]->CloseDialogClick();
    EXPECT_EQ(answers, (std::vector<std::string>{"level=1", "task=1"}));
    driver.RunFrames(1);
    EXPECT_EQ(manager.gameObject().transform().ChildCount(), 0u) << "closed dialogs are gone";
}

TEST_F(PopupsAndDialogsTest, ALoadingCoverMadeAfterTheDataShowsItsContentAtOnce) {
    platform::LogCapture log;
    // The cover is inactive while its fields are filled, so that switching it on finds content and
    // loading already set. Content and image stand outside the cover, and their active state can
    // be checked separately from its own.
    const auto cover = [&](bool withImage) -> std::pair<GameObject*, GameObject*> {
        GameObject& o = scene.CreateObject("cover");
        o.SetActive(false);
        GameObject& content = scene.CreateObject("content");
        GameObject& image = scene.CreateObject("loading");
        auto& c = o.AddComponent<LoadingAnimation>();
        c.content.emplace_back(&content);
        if (withImage)
            c.loading = &image.AddComponent<platform::UiImage>();
        o.SetActive(true);
        return {&content, &image};
    };
    // This flag is static and outlives the test, so it is set here before the first cover and
    // cleared again at the end.
    GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
    const auto [early, earlyImage] = cover(true);
    EXPECT_FALSE(early->ActiveSelf());
    GetPlayerDataStateLogic::MSGPlayerDataLoaded = true;
    GameBus::Publish(nullptr, GameController::MSGPlayerDataLoaded);
    EXPECT_TRUE(early->ActiveSelf());
    EXPECT_FALSE(earlyImage->ActiveSelf());

    // Nothing is published for this cover. It can learn that the data is there only from the flag,
    // and it must still show its content when it has no loading image.
    const auto [late, lateImage] = cover(false);
    EXPECT_TRUE(late->ActiveSelf()) << "1006 went out before this cover";
    EXPECT_EQ(log.CountContaining("Missing loading image"), 1u);
    GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
}

TEST_F(PopupsAndDialogsTest, ACloseBoundToItselfDoesNotRecurse) {
    GameObject& o = scene.CreateObject("close");
    auto& button = o.AddComponent<platform::Button>();
    auto& close = o.AddComponent<CloseButton>();
    int presses = 0;
    button.onClick.Bind("count", [&] { ++presses; });
    // OnClose presses the button, and this binding calls OnClose again from inside that press. The
    // first close must therefore count one press, and the second must bring it to 2, which shows
    // that the guard is released afterwards.
    button.onClick.Bind("CloseButton.OnClose", [&] { close.OnClose(); });
    close.OnClose();
    EXPECT_EQ(presses, 1);
    close.OnClose();
    EXPECT_EQ(presses, 2);
}

TEST_F(PopupsAndDialogsTest, MusicOffIsStoredAndStillOffAfterARestart) {
    GameSettings::Initialize();
    GameObject& o = scene.CreateObject("settings");
    o.SetActive(false);
    auto& settings = o.AddComponent<SettingsUI>();
    auto& music = scene.CreateObject("music").AddComponent<platform::Toggle>();
    auto& sound = scene.CreateObject("sound").AddComponent<platform::Toggle>();
    settings.MusicToggle = &music;
    settings.SoundToggle = &sound;
    settings.ShowHideMenu();
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_TRUE(music.IsOn()) << "on when nothing is stored";
    // Changes the toggle without running its handlers, so the value stored next can come only from
    // the direct ToggleMusic call.
    music.SetIsOnWithoutNotify(false);
    settings.ToggleMusic(true);  // the argument does not count: the toggle's state does
    // The default is 1, so a result of 0 proves that the key was really written.
    EXPECT_EQ(platform::Preferences::GetInt("music", 1), 0);
    settings.ShowHideMenu();
    EXPECT_FALSE(o.ActiveSelf());

    GameSettings::SetMusic(true);  // what another run of the program would find in memory
    // Written after SetMusic, so the store says off whatever that call left there. Memory and
    // mixer both say on, and only reading the store in Initialize can mute the music.
    platform::Preferences::SetInt("music", 0);
    SoundManager::SetMusicMuted(false);
    GameSettings::Initialize();  // the restart reads the store
    EXPECT_TRUE(SoundManager::GetSettings().GetMusicMuted()) << "the mixer follows at start-up";
    settings.ShowHideMenu();
    EXPECT_FALSE(music.IsOn());
    EXPECT_TRUE(sound.IsOn());
    // The settings are static, so music is switched back on for the tests that follow.
    GameSettings::SetMusic(true);
}

}  // namespace
}  // namespace game
