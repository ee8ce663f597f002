/*
 * Builds the pieces that menu and play screens share: backdrop, mute button, settings window, go
 * button, gift and loading pictures. Each function makes the objects, sets the fields of their
 * component and binds the events through handles, which are tested when an event comes, as a part
 * may be gone or was never given. The mute button and the settings switches both work on
 * GameSettings, and the button's icon is worked out from it again after each change. The settings
 * window and HideMenuBarWhileShown take the mute button from the MainMenu, so BuildMenuChrome has
 * to run first.
 */
#include "scene/screens/MenuParts.h"

#include <string>

#include "core/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/TimeMode.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "scene/SpriteLookup.h"
#include "scene/main/FeedbackParts.h"
#include "scene/screens/ScreenKit.h"
#include "scene/screens/UiAnimations.h"
#include "ui/AnimateOnEnable.h"
#include "ui/AnimatedImage.h"
#include "ui/CloseButton.h"
#include "ui/ExpandingButton.h"
#include "ui/GoButton.h"
#include "ui/MainMenu.h"
#include "ui/SettingsUI.h"
#include "ui/ShownEvents.h"

namespace game::scene::screens {
namespace {

using platform::GameObject;
using platform::Vec2;

constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kSettingsSize{440.0f, 480.0f};  // three rows of switches
// With a height of 480 the open window reaches from 240 to 720 above the bottom edge.
constexpr float kSettingsY = 480.0f;           // the window's centre above the bottom edge

// The mute button shows what a press does, from what is switched on now.
void ShowSoundState(MainMenu& chrome) {
    // Either of the two being on counts as not muted; only with both off is the other icon chosen.
    // The press handler of the mute button uses the same test, so icon and action agree.
    if (GameSettings::Music() || GameSettings::Sound())
        chrome.UnMute();
    else
        chrome.Mute();
}

// An animator on a UI picture, on real time: the menu and the run's idle state stand still.
platform::Animator& Animate(GameObject& o, const std::vector<UiLook>& looks) {
    // The order is clock, looks, then the first picture: Show() needs the animation set to be
    // there. The object's picture is expected to exist, since none is added here.
    auto& animator = o.AddComponent<platform::Animator>();
    animator.SetUpdateMode(platform::TimeMode::Unscaled);
    animator.SetAnimationSet(TriggeredLooks(looks));
    o.AddComponent<AnimatedImage>().Show();
    return animator;
}

}  // namespace

platform::UiImage& MenuBackdrop(GameObject& canvas) {
    GameObject& o = Fill(canvas, "MenuBackdrop");
    auto& image = Picture(o, "", {0.05f, 0.05f, 0.08f, 1.0f});
    // It covers the whole canvas, so taking taps would keep them from whatever lies under it.
    image.raycastTarget = false;
    return image;
}

// Creates the MainMenu component on an object of its own and the mute button beside it under the
// parent. The pause screen is optional; without one, nothing here calls Pause or Resume.
MainMenu& BuildMenuChrome(GameObject& parent, platform::UiImage& backdrop,
                          platform::Button* pauseButton, GameObject* pauseScreen) {
    GameObject& o = parent.scene().CreateObject("MainMenu", &parent);
    o.SetActive(false);  // wired before its creation step
    auto& chrome = o.AddComponent<MainMenu>();
    chrome.background = &backdrop;
    chrome.pause = FindSprite("UI/icon_pause");
    chrome.mute = FindSprite("UI/icon_sound_on");
    chrome.unmute = FindSprite("UI/icon_sound_off");
    chrome.pauseButton = pauseButton;
    platform::Button& mute =
        IconButton(parent, "MuteButton", "UI/icon_sound_on", kBottom, kMuteAt, kBarButton);
    chrome.muteButton = &mute;
    // Relies on IconButton putting the icon in as the button's first child; another child before
    // it would make the wrong picture change.
    chrome.muteIcon =
        mute.gameObject().transform().Child(0)->gameObject().GetComponent<platform::UiImage>();
    const platform::Handle<MainMenu> h(&chrome);
    mute.onClick.Bind("MainMenu.Mute", [h] {
        MainMenu* m = h.Get();
        if (m == nullptr)
            return;
        // Music on with sound off counts as on, so a press turns both off and the next one turns
        // both on. The earlier mixture is not remembered.
        const bool on = !(GameSettings::Music() || GameSettings::Sound());
        GameSettings::SetMusic(on);
        GameSettings::SetSound(on);
        ShowSoundState(*m);
    });
    // Tied to the pause screen being shown or hidden rather than to particular buttons, so every
    // way of closing it resumes.
    if (pauseScreen != nullptr) {
        auto& shown = pauseScreen->AddComponent<ShownEvents>();
        shown.OnShown.Bind("MainMenu.Pause", [h] {
            if (MainMenu* m = h.Get())
                m->Pause();
        });
        shown.OnHidden.Bind("MainMenu.Resume", [h] {
            if (MainMenu* m = h.Get())
                m->Resume();
        });
    }
    o.SetActive(true);
    // After the object is switched on, so that its creation step cannot overwrite the icon chosen
    // from the settings.
    ShowSoundState(chrome);
    return chrome;
}

// The gear and the settings window are one panel that grows and shrinks. A press on the gear
// changes the face, hides the mute button, shows the shade and starts the growth; OnExpand then
// replaces the gear with the content. Closing hides the content and the shade first, and OnHide
// puts the gear, its face and the mute button back. Without a chrome there is no mute button, and
// the steps about it are skipped.
SettingsUI& BuildSettingsPanel(GameObject& menuScreen, MainMenu* chrome) {
    GameObject& shade = Shade(menuScreen, "SettingsShade", 0.6f);
    GameObject& panelObject =
        Box(menuScreen, "SettingsPanel", kBottom, kGearAt, {kBarButton, kBarButton});
    auto& face = Picture(panelObject, "UI/btn_round_blue_normal", {0.2f, 0.3f, 0.6f, 0.95f});
    // Taken from the picture before any press changes it, so that closing can restore exactly this
    // sprite.
    const platform::SpritePtr closedLook = face.sprite;
    const platform::SpritePtr openLook = FindSprite("UI/panel_dark");
    auto& panel = panelObject.AddComponent<ExpandingButton>();
    panel.windowEndSize = kSettingsSize;
    panel.windowEndPos = {0.0f, kSettingsY};

    // The gear: the closed button's face and what a press on it hits.
    GameObject& gear = Fill(panelObject, "SettingsGear");
    Picture(gear, "", {0, 0, 0, 0});
    auto& gearButton = gear.AddComponent<platform::Button>();
    // Fully transparent in both states, since the visible face belongs to the panel behind;
    // otherwise a press would paint over it.
    gearButton.normalColor = gearButton.pressedColor = {0, 0, 0, 0};
    gearButton.ShowState();
    GameObject& icon =
        Box(gear, "SettingsIcon", {0.5f, 0.5f}, {0, 2}, {kBarButton * 0.6f, kBarButton * 0.6f});
    Picture(icon, "UI/icon_settings", {1, 1, 1, 1}).raycastTarget = false;

    // The window's content, shown only while the window is open.
    GameObject& content = Fill(panelObject, "SettingsContent");
    auto& settings = content.AddComponent<SettingsUI>();
    Phrase(content, "SettingsTitle", "settings_title", {0.5f, 1.0f}, {0, -50},
           {kSettingsSize.x - 40, 60}, 36, true);
    Phrase(content, "MusicLabel", "settings_music", {0.0f, 1.0f}, {150, -140}, {240, 50}, 30);
    Phrase(content, "SoundLabel", "settings_sound", {0.0f, 1.0f}, {150, -220}, {240, 50}, 30);
    auto& music = Switch(content, "MusicToggle", {1.0f, 1.0f}, {-100, -140});
    auto& sound = Switch(content, "SoundToggle", {1.0f, 1.0f}, {-100, -220});
    settings.MusicToggle = &music;
    settings.SoundToggle = &sound;
    AddReducedFlashingSwitch(content, settings);
    const platform::Handle<SettingsUI> s(&settings);
    const platform::Handle<MainMenu> m(chrome);
    // The setting is changed first, because ShowSoundState reads it back from GameSettings. The
    // same order holds for the sound switch.
    music.onValueChanged.Add([s, m](bool on) {
        if (SettingsUI* ui = s.Get())
            ui->ToggleMusic(on);
        if (MainMenu* c = m.Get())
            ShowSoundState(*c);
    });
    sound.onValueChanged.Add([s, m](bool on) {
        if (SettingsUI* ui = s.Get())
            ui->ToggleSounds(on);
        if (MainMenu* c = m.Get())
            ShowSoundState(*c);
    });
    auto& ok = TextButton(content, "SettingsClose", "orange", "dialog_ok", {0.5f, 0.0f}, {0, 70},
                          {200, 80});
    ok.gameObject().AddComponent<CloseButton>();
    // Starts hidden, which is also what the test in OnExpand looks for before it asks for the
    // content to be shown.
    content.SetActive(false);
    shade.SetActive(false);

    const platform::Handle<ExpandingButton> p(&panel);
    const platform::Handle<GameObject> g(&gear), sh(&shade);
    const platform::Handle<platform::UiImage> f(&face);
    // The window has the music and sound switches: the mute button steps aside meanwhile.
    const platform::Handle<platform::Button> mute(chrome != nullptr ? chrome->muteButton.Get()
                                                                    : nullptr);
    // The looks are changed before OnClick starts the growth, so the window's picture is already
    // in place while the panel gets larger.
    gearButton.onClick.Bind("ExpandingButton.OnClick", [p, f, sh, openLook, mute] {
        if (platform::UiImage* i = f.Get())
            i->sprite = openLook;
        if (platform::Button* b = mute.Get())
            b->gameObject().SetActive(false);
        if (GameObject* o = sh.Get())
            o->SetActive(true);
        if (ExpandingButton* b = p.Get())
            b->OnClick();
    });
    panel.OnExpand.Bind("SettingsUI.ShowHideMenu", [s, g] {
        if (GameObject* o = g.Get())
            o->SetActive(false);
        // ShowHideMenu is asked for only while the content is hidden, so a repeated event cannot
        // switch an open window's content off.
        if (SettingsUI* ui = s.Get(); ui != nullptr && !ui->gameObject().ActiveSelf())
            ui->ShowHideMenu();
    });
    // The shade is missing here because close has already hidden it, before the panel began to
    // shrink.
    panel.OnHide.Bind("SettingsGear.Show", [g, f, closedLook, mute] {
        if (platform::UiImage* i = f.Get())
            i->sprite = closedLook;
        if (platform::Button* b = mute.Get())
            b->gameObject().SetActive(true);
        if (GameObject* o = g.Get())
            o->SetActive(true);
    });
    // The content goes first, then the window shrinks back into the gear.
    const auto close = [s, p, sh] {
        if (SettingsUI* ui = s.Get())
            ui->Close();
        if (GameObject* o = sh.Get())
            o->SetActive(false);
        if (ExpandingButton* b = p.Get())
            b->OnClose();
    };
    // The OK button and a tap beside the window share one function, so both ways out take the same
    // steps in the same order.
    ok.onClick.Bind("ExpandingButton.OnClose", close);
    TapArea(shade).onClick.Bind("ExpandingButton.OnClose", close);
    CloseOnBack(shade, ok);  // from the gear's press on, while the window opens too
    return settings;
}

// Lets another window cover the menu bar: showing it switches off the mute button and the whole
// settings panel with its gear, hiding it brings both back. The window needs no knowledge of the
// bar, and several windows can each be given this.
void HideMenuBarWhileShown(GameObject& window, MainMenu& chrome, GameObject& settingsPanel) {
    const platform::Handle<platform::Button> mute(chrome.muteButton.Get());
    const platform::Handle<GameObject> gear(&settingsPanel);
    const auto show = [mute, gear](bool on) {
        if (platform::Button* b = mute.Get())
            b->gameObject().SetActive(on);
        if (GameObject* g = gear.Get())
            g->SetActive(on);
    };
    auto& shown = window.AddComponent<ShownEvents>();
    shown.OnShown.Bind("MenuBar.Hide", [show] { show(false); });
    shown.OnHidden.Bind("MenuBar.Show", [show] { show(true); });
}

GoButton& BuildGoButton(GameObject& playingScreen, const std::shared_ptr<PlayersDB>& players) {
    GameObject& o = Box(playingScreen, "GoButton", kBottom, {0, 150}, {112, 112});
    // Left inactive on return, with its fields set, so the component does not start before
    // something else shows the button.
    o.SetActive(false);
    Picture(o, "UI/btn_round_orange_normal", {0.9f, 0.55f, 0.2f, 0.95f}).raycastTarget = false;
    GameObject& arrow = Box(o, "GoArrow", {0.5f, 0.5f}, {0, 3}, {64, 64});
    Picture(arrow, "UI/arrow_right", {1, 1, 1, 1}).raycastTarget = false;
    // Idle: the arrows take turns (steer either way); running: the way the cats go.
    auto& animator = Animate(arrow, {{"idle", {"UI/arrow_left", "UI/arrow_right"}, 2.0f, true, ""},
                                     {"left", {"UI/arrow_left"}, 4.0f, true, ""},
                                     {"right", {"UI/arrow_right"}, 4.0f, true, ""}});
    auto& go = o.AddComponent<GoButton>();
    go.playersDB = players;
    go.anim = &animator;
    return go;
}

void AddGiftEntrance(GameObject& gift) {
    // The earlier state is put back at the end. A gift that was visible is thereby enabled anew
    // and plays its entrance at once; a hidden one waits until it is shown.
    const bool active = gift.ActiveSelf();
    gift.SetActive(false);  // the trigger is named before the first enable
    // The "open" look does not repeat and names "tasks" as what follows, so the box ends as the
    // tasks icon. Listing each box picture twice keeps it in view for two steps.
    Animate(gift, {{"closed", {"Pickups/bonus_box_closed"}, 4.0f, true, ""},
                   {"open",
                    {"Pickups/bonus_box_closed", "Pickups/bonus_box_closed",
                     "Pickups/bonus_box_open", "Pickups/bonus_box_open"},
                    4.0f,
                    false,
                    "tasks"},
                   {"tasks", {"UI/icon_tasks"}, 4.0f, true, ""}});
    gift.AddComponent<AnimateOnEnable>().TriggerName = "open";
    gift.SetActive(active);
}

void AddLoadingSpinner(GameObject& loadingPicture) {
    GameObject& coin = Box(loadingPicture, "LoadingCoin", {0.5f, 0.5f}, {0, 100}, {96, 96});
    auto& image = Picture(coin, "Pickups/coin_0", {1, 0.8f, 0.2f, 1});
    image.raycastTarget = false;
    image.preserveAspect = true;
    // Six pictures in a repeating look. As Animate uses real time, the coin keeps turning even
    // while the game's own time stands still.
    Animate(coin, {{"spin",
                    {"Pickups/coin_0", "Pickups/coin_1", "Pickups/coin_2", "Pickups/coin_3",
                     "Pickups/coin_4", "Pickups/coin_5"},
                    10.0f,
                    true,
                    ""}});
}

}  // namespace game::scene::screens
