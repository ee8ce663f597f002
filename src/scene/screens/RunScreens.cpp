/*
 * Builds the whole interface of the main scene on one canvas and connects it to the game's states.
 * Screens are created from back to front, so the order of the blocks is also the drawing order:
 * backdrop, menu, run display, pause, game over, welcome, developer panel, popups and loading
 * cover. Most blocks follow one pattern: build the objects, hide the screen, then hand it to its
 * state component. The GUIController collects pointers to the displays on the way and is switched
 * on only at the very end. Pieces that other code needs are left in `out`.
 */
#include "scene/screens/RunScreens.h"

#include <string>

#include "core/BackKeyTarget.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameOverStateLogic.h"
#include "core/GameSettings.h"
#include "core/IdleStateLogic.h"
#include "core/IntValueListener.h"
#include "core/PauseStateLogic.h"
#include "core/PlayingStateLogic.h"
#include "core/RunningStateLogic.h"
#include "data/GetPlayerDataStateLogic.h"
#include "pickups/BlinkingBonus.h"
#include "platform/i18n/Localization.h"
#include "platform/object/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "progression/MenuRewards.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressionUI.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/FeedbackParts.h"
#include "scene/main/MainScene.h"
#include "scene/screens/LeaderboardScreens.h"
#include "scene/screens/MenuParts.h"
#include "scene/screens/ProfileScreens.h"
#include "scene/screens/ScreenKit.h"
#include "scene/screens/TutorialScreens.h"
#include "ui/GUIController.h"
#include "ui/GoButton.h"
#include "ui/LoadingAnimation.h"
#include "ui/MainMenu.h"
#include "ui/MenuStateLogic.h"
#include "ui/NotificationDialog.h"
#include "ui/NotificationManager.h"
#include "ui/PanelTextScale.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageSystem.h"
#include "ui/SettingsUI.h"
#include "world/SequenceDebug.h"

namespace game::scene {
namespace {

using platform::GameObject;
using platform::Vec2;
using namespace screens;

// Binds a button to a member function of a component. The closure keeps a handle, so a click after
// the target is gone does nothing, and `op` is called without arguments. The label is only the
// name the binding is given.
template <class T>
void OnClick(platform::Button& b, const char* label, T* target, void (T::*op)()) {
    const platform::Handle<T> h(target);
    b.onClick.Bind(label, [h, op] {
        if (T* t = h.Get())
            (t->*op)();
    });
}

// A dark panel with a header phrase, centred, for windows over the game.
GameObject& Window(GameObject& parent, const std::string& name, std::string_view title, Vec2 size) {
    // The title is kept 20 clear of each side: a window 440 wide gets a title box of 400. The
    // caller adds the contents and decides when the window is hidden.
    GameObject& w = Box(parent, name, {0.5f, 0.5f}, {}, size);
    Picture(w, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.95f});
    Phrase(w, name + " title", title, {0.5f, 1.0f}, {0, -50}, {size.x - 40, 60}, 36, true);
    return w;
}

// The text shows the value whenever it changes (and when the text is enabled).
void FollowValue(platform::Text& text, const std::shared_ptr<IntValue>& value) {
    // Without a value the text is left exactly as it was built, with no listener on it.
    if (!value)
        return;
    GameObject& o = text.gameObject();
    // The object is switched off so that the listener is not enabled before it has its value and
    // its handler; otherwise the first display could be missed. The former state is restored
    // rather than forced on, so a text that was hidden stays hidden.
    const bool active = o.ActiveSelf();
    o.SetActive(false);
    auto& listener = o.AddComponent<IntValueListener>();
    listener.ValueToListen = value;
    const platform::Handle<platform::Text> h(&text);
    listener.OnValueChangedAsText.Bind("Text.SetText", [h](std::string_view v) {
        if (platform::Text* t = h.Get())
            t->SetText(v);
    });
    o.SetActive(active);
}

}  // namespace

// `out` must arrive with its controller, players and progress filled in, as they are passed on to
// the components here. The state objects belong to the caller; this function only adds components
// to them and, through the menu builders, child states. `content` is read just for the size of the
// game over window.
void BuildRunScreens(platform::Scene& scene, const content::GameContent& content, MainScene& out,
                     GameObject& menuState, GameObject& idleState, GameObject& runningState,
                     GameObject& pauseState, GameObject& gameOverState, GameObject& playingState) {
    GameSettings::Initialize();  // the settings screen and the mixer start from what is stored

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    scene.CreateObject("EventSystem").AddComponent<platform::UiEventSystem>();
    platform::UiImage& backdrop = MenuBackdrop(canvasObject);  // under every screen

    GameObject& guiObject = scene.CreateObject("GUIController");
    guiObject.SetTag("GUIController");
    guiObject.SetActive(false);  // the displays are wired before its creation step
    auto& gui = guiObject.AddComponent<GUIController>();
    gui.game = out.controller;
    gui.playersDB = out.players;

    // ---- Menu.
    GameObject& menuScreen = Fill(canvasObject, "MenuScreen");
    // A tap on the menu's background plays too; with the profile or the leaderboard open it
    // closes that window, and the settings window and the dialogs have shades of their own.
    auto& backgroundTap = TapArea(Shade(menuScreen, "MenuShade", 0.55f));
    // The main page is separate from the menu screen, so the profile and leaderboard windows can
    // take its place while the shade behind them stays.
    GameObject& mainPage = Fill(menuScreen, "MainPage");
    GameObject& header = Box(mainPage, "MenuHeader", {0.5f, 1.0f}, {0, -170}, {480, 290});
    Picture(header, "UI/panel_dark");
    // Narrow enough to stay clear of the leaderboard button in the header's corner, in
    // every language (the Russian title is the longest).
    Phrase(header, "Title", "menu_title", {0.5f, 1.0f}, {0, -48}, {300, 70}, 38, true);
    auto& record = Phrase(header, "Record", "menu_best", {0.5f, 1.0f}, {0, -110}, {440, 44}, 28);
    gui.record = &record;
    platform::Text& purse =
        Counter(header, "MenuCoins", "UI/icon_coin", {0.5f, 0.0f}, {-115, 105}, 200);
    gui.profileCoins.emplace_back(&purse);
    FollowValue(purse, out.progress.coins);
    // profileHp is a list because hearts are shown in two places: here and in the pause window,
    // which adds its own counter further down.
    gui.profileHp.emplace_back(
        &Counter(header, "MenuHearts", "UI/icon_heart", {0.5f, 0.0f}, {115, 105}, 200));
    // The level panel: level, gauge, next level and its reward.
    GameObject& levelObject = Box(header, "LevelPanel", {0.5f, 0.0f}, {0, 42}, {440, 44});
    auto& levelUi = levelObject.AddComponent<ProgressionUI>();
    GameObject& badge = Box(levelObject, "LevelBadge", {0.0f, 0.5f}, {22, 0}, {48, 48});
    Picture(badge, "UI/level_badge", {0.9f, 0.7f, 0.2f, 1});
    levelUi.LevelText = &Plain(badge, "Level", {0.5f, 0.5f}, {}, {48, 48}, 22, true);
    GameObject& bar = Box(levelObject, "LevelBar", {0.5f, 0.5f}, {0, 0}, {300, 26});
    Picture(bar, "UI/level_bar_bg", {0.2f, 0.2f, 0.25f, 1});
    GameObject& fill = Fill(bar, "LevelFill");
    auto& fillImage = Picture(fill, "UI/level_bar_fill", {0.95f, 0.75f, 0.2f, 1});
    fillImage.fillMethod = platform::FillMethod::Horizontal;
    auto& gauge = levelObject.AddComponent<ProgressBar>();
    gauge.BarImage = &fillImage;
    levelUi.ProgressGauge = &gauge;
    GameObject& next = Box(levelObject, "NextBadge", {1.0f, 0.5f}, {-22, 0}, {48, 48});
    Picture(next, "UI/level_badge", {0.9f, 0.7f, 0.2f, 1});
    levelUi.NextLevelText = &Plain(next, "NextLevel", {0.5f, 0.5f}, {}, {48, 48}, 18, true);
    gui.ProgressUI = &levelUi;
    // The reward code lives on another object, found by its tag, so that object has to exist
    // before this runs. If it or its component is missing, the level panel is still built but the
    // rewards are not linked to it.
    if (GameObject* data = scene.FindWithTag("DataProvider")) {
        if (auto* rewards = data->GetComponent<MenuRewards>())
            rewards->panel = &levelUi;
    }

    // Play sits in the middle of the screen, where a tap on the menu lands. The row under it
    // (about 110 high, centred 115 below Play's centre) is kept free for the mode buttons.
    out.playButton =
        &TextButton(mainPage, "PlayButton", "green", "menu_play", {0.5f, 0.5f}, {}, {300, 110});
    // Play reaches 55 below the centre and this button's top edge is at -230 + 42 = -188. The free
    // row, from -60 to -170, fits between them with 5 and 18 to spare; moving either button eats
    // into it.
    auto& profileButton = TextButton(mainPage, "ProfileButton", "blue", "menu_profile",
                                     {0.5f, 0.5f}, {0, -230}, {360, 84});
    // The bar's left holds the gear and the mute button, which are built over the screens.
    GameObject& menuBar = Box(mainPage, "MenuBar", {0.5f, 0.0f}, {0, kBarY}, {480, 120});
    // English spans -46 to 90 and Russian 98 to 234 from the bar's centre, inside its half width
    // of 240. The left part stays free for the gear and the mute button, centred at -210 and -112.
    auto& english = TextButton(menuBar, "EnglishButton", "blue", "menu_english", {0.5f, 0.5f},
                               {22, 0}, {136, 76});
    auto& russian = TextButton(menuBar, "RussianButton", "blue", "menu_russian", {0.5f, 0.5f},
                               {166, 0}, {136, 76});
    OnClick(english, "GUIController.OnEnglish", &gui, &GUIController::OnEnglish);
    OnClick(russian, "GUIController.OnRussian", &gui, &GUIController::OnRussian);
    gui.menu1FadeIns.emplace_back(header.GetComponent<platform::UiImage>());
    gui.menu1ButtonsFadeIn.emplace_back(out.playButton);
    // Both builders add to `menuState` and put their windows under `menuScreen`, so they run
    // before the screen is hidden and before the menu's own logic is added.
    screens::BuildProfileWindow(menuState, menuScreen, mainPage, profileButton, out.progress.items,
                                out.progress.tasks);
    screens::BuildLeaderboardScreens(menuState, menuScreen, mainPage, out);
    menuScreen.SetActive(false);
    auto& menu = menuState.AddComponent<MenuStateLogic>();
    menu.menuScreenVisuals = &menuScreen;
    menu.playersDB = out.players;
    out.menu = &menu;
    // Play goes on the press, as the run's own taps do: the release already belongs to the
    // run's first screen.
    for (platform::Button* b : {out.playButton, &backgroundTap}) {
        // Play and the background share one handler and differ only in the final call. The handler
        // asks the button itself whether it is interactable, so a press on a disabled one is
        // dropped.
        const platform::Handle<MenuStateLogic> h(&menu);
        const platform::Handle<platform::Button> self(b);
        const bool background = b == &backgroundTap;
        b->onPointerDown.Bind("MenuStateLogic.OnPlayPressed", [h, self, background] {
            const platform::Button* button = self.Get();
            MenuStateLogic* m = h.Get();
            if (m == nullptr || button == nullptr || !button->Interactable())
                return;
            if (background)
                m->OnBackgroundTap();
            else
                m->OnPlayPressed();
        });
    }

    // ---- The in-run display.
    GameObject& playingScreen = Fill(canvasObject, "PlayingScreen");
    // The bar covers 12 to 76 below the top edge. The bonus icon and the pause button are both
    // centred 120 below it, at opposite sides; the icon's top edge is at 88, which keeps it 12
    // clear of the bar.
    GameObject& hud = Box(playingScreen, "Hud", {0.5f, 1.0f}, {0, -44}, {520, 64});
    GameObject& timePlate = Box(hud, "Time", {0.0f, 0.5f}, {95, 0}, {180, 56});
    Picture(timePlate, "UI/panel_dark").raycastTarget = false;
    GameObject& clock = Box(timePlate, "TimeIcon", {0.0f, 0.5f}, {28, 0}, {36, 36});
    Picture(clock, "UI/icon_clock", {1, 1, 1, 1}).raycastTarget = false;
    auto& time =
        Phrase(timePlate, "TimeValue", "hud_time", {0.5f, 0.5f}, {18, 0}, {130, 50}, 26, true);
    gui.Score.emplace_back(&time);
    gui.ingameHp = &Counter(hud, "Hearts", "UI/icon_heart", {0.0f, 0.5f}, {250, 0}, 120);
    gui.ingameCoins = &Counter(hud, "Coins", "UI/icon_coin", {0.0f, 0.5f}, {385, 0}, 140);
    GameObject& boost = Box(playingScreen, "BoostImage", {0.0f, 1.0f}, {50, -120}, {64, 64});
    gui.boostImage = &Picture(boost, "UI/icon_speed_up", {1, 1, 1, 1});
    boost.AddComponent<BlinkingBonus>();  // the icon pulses while its bonus runs
    // Hidden from the start; the GUIController holds the picture and with it the way to the
    // object.
    boost.SetActive(false);
    GoButton& goButton = BuildGoButton(playingScreen, out.players);
    out.pauseButton =
        &IconButton(playingScreen, "PauseButton", "UI/icon_pause", {1.0f, 1.0f}, {-48, -120}, 80);
    // The plate first, then the line on the same object: shown and hidden together.
    GameObject& countdown = Box(playingScreen, "CountdownText", {0.5f, 0.55f}, {}, {460, 70});
    Picture(countdown, "UI/panel_dark").raycastTarget = false;
    auto& tapText = countdown.AddComponent<platform::Text>();
    tapText.SetColor(platform::Color::White());
    tapText.SetFontSize(28);
    tapText.SetFont(platform::Text::kBoldFont);
    countdown.AddComponent<platform::LocalizedText>().SetPhrase("run_tap_to_start");
    // The same text is given to `out` and to the idle state below, so a change made through one is
    // seen through the other.
    out.countdownText = &tapText;
    countdown.SetActive(false);
    playingScreen.SetActive(false);
    auto& playing = playingState.AddComponent<PlayingStateLogic>();
    playing.playingScreenVisuals = &playingScreen;
    playing.escapeState = "Pause";  // Escape and back toggle the pause screen
    out.playing = &playing;
    OnClick(*out.pauseButton, "PlayingStateLogic.OnPauseMenu", &playing,
            &PlayingStateLogic::OnPauseMenu);
    // At this point `out` already holds the menu, the play and pause buttons, the countdown text
    // and the playing state, but not yet idle, running, pause or game over. Anything the tutorial
    // reads during its build must be set above this call.
    screens::BuildTutorialScreens(out, mainPage, playingScreen);

    auto& idle = idleState.AddComponent<IdleStateLogic>();
    idle.playersDB = out.players;
    idle.countdownText = &tapText;
    // The idle and running states share one indicator, so it can pass from the first to the second
    // without being built again.
    idle.goButton = &goButton;
    out.idle = &idle;
    auto& running = runningState.AddComponent<RunningStateLogic>();
    running.playersDB = out.players;
    running.goButton = &goButton;
    out.running = &running;

    // Where the room programme stands, shown with the developer panel's path switch.
    GameObject& sequence = Box(canvasObject, "SequenceDebug", {0.0f, 1.0f}, {160, -190}, {300, 40});
    auto& sequenceText = sequence.AddComponent<platform::Text>();
    sequenceText.SetColor(platform::Color::White());
    sequenceText.SetFontSize(20);
    sequence.AddComponent<SequenceDebug>().game = out.controller;
    // Hidden until it is asked for; the GUIController gets the object itself, so it can switch the
    // whole line on and off.
    sequence.SetActive(false);
    gui.debugPanel = &sequence;

    // ---- Pause.
    GameObject& pauseScreen = Fill(canvasObject, "PauseScreen");
    Shade(pauseScreen, "PauseShade", 0.55f);
    GameObject& pauseWindow = Window(pauseScreen, "PauseWindow", "pause_title", {420, 360});
    gui.profileHp.emplace_back(
        &Counter(pauseWindow, "PauseHearts", "UI/icon_heart", {0.5f, 0.5f}, {0, 20}, 180));
    out.resumeButton = &TextButton(pauseWindow, "ResumeButton", "green", "pause_resume",
                                   {0.5f, 0.0f}, {0, 80}, {260, 90});
    pauseScreen.SetActive(false);
    auto& pause = pauseState.AddComponent<PauseStateLogic>();
    pause.menuScreenVisuals = &pauseScreen;
    pause.playersDB = out.players;
    out.pause = &pause;
    // The pause button asks the playing state to pause, while this one asks the pause state to
    // resume, so the two directions are handled by different components.
    OnClick(*out.resumeButton, "PauseStateLogic.OnResume", &pause, &PauseStateLogic::OnResume);

    // ---- Game over: every number under its label; the texts grow with the window.
    GameObject& panel = Fill(canvasObject, "GameOverPanel");
    Shade(panel, "GameOverShade", 0.5f);
    // The window starts at zero size and is opened up to openSize by the game over logic. For that
    // reason its lines are placed by fractions of the window and have no offsets: they spread
    // apart as it grows.
    GameObject& window = Box(panel, "Window", {0.5f, 0.5f}, {}, {0, 0});
    Picture(window, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.95f});
    auto& over = gameOverState.AddComponent<GameOverStateLogic>();
    over.panel = &panel;
    over.window = window.GetComponent<platform::RectTransform>();
    // The content's size is used only if it has at least two numbers, width then height; otherwise
    // the window opens to 440 by 520.
    over.openSize = content.run.gameOverWindow.size() >= 2
                        ? Vec2{content.run.gameOverWindow[0], content.run.gameOverWindow[1]}
                        : Vec2{440, 520};
    // The scaler needs the full height to know how far the window has opened, so it is read after
    // openSize has been chosen.
    auto& scaler = window.AddComponent<PanelTextScale>();
    scaler.panel = over.window;
    scaler.openHeight = over.openSize.y;
    // Makes one line of the window and registers it with the scaler, so a text added without this
    // helper would not grow with the others. The box height follows the font: size 40 gives 64.
    const auto line = [&](const std::string& name, Vec2 anchor, int size, bool bold,
                          std::string_view phrase) -> platform::Text& {
        GameObject& o = Box(window, name, anchor, {}, {400, size * 1.6f});
        auto& t = o.AddComponent<platform::Text>();
        t.SetColor(platform::Color::White());
        t.SetFontSize(size);
        if (bold)
            t.SetFont(platform::Text::kBoldFont);
        // Lines with an empty phrase show numbers written by the game over logic. They get no
        // localized component, which could otherwise put a phrase over the number.
        if (!phrase.empty())
            o.AddComponent<platform::LocalizedText>().SetPhrase(phrase);
        scaler.texts.emplace_back(&t);
        return t;
    };
    line("TimeLabel", {0.5f, 0.88f}, 24, false, "gameover_time_label");
    over.score = &line("Score", {0.5f, 0.78f}, 40, true, "");
    line("CoinsPlusLabel", {0.5f, 0.64f}, 24, false, "gameover_run_coins_label");
    over.coinsPlus = &line("CoinsPlus", {0.5f, 0.55f}, 36, true, "");
    line("CoinsLabel", {0.5f, 0.42f}, 24, false, "gameover_purse_label");
    over.coins = &line("Coins", {0.5f, 0.33f}, 36, true, "");
    // This line and the two below share the same spot, 0.15 of the height, so no more than one may
    // be visible at a time. They are passed on as objects, not texts, so that the logic can switch
    // them on and off.
    over.catpetitive_text =
        &line("Competitive", {0.5f, 0.15f}, 26, false, "gameover_competitive").gameObject();
    over.easy_text = &line("Easy", {0.5f, 0.15f}, 26, false, "gameover_easy").gameObject();
    over.newhighscore_text =
        &line("NewHighScore", {0.5f, 0.15f}, 30, true, "gameover_new_record").gameObject();
    over.playersDB = out.players;
    panel.SetActive(false);
    out.gameOver = &over;

    // ---- The menu's chrome (the mute button over the screens) and the settings window.
    MainMenu& chrome = BuildMenuChrome(canvasObject, backdrop, out.pauseButton, &pauseScreen);
    // The idle and running states were built before the chrome existed, so they get their pointer
    // to it only now. The chrome cannot come earlier, because it needs the pause button and the
    // pause screen and has to lie over the screens.
    idle.mainMenu = &chrome;
    running.mainMenu = &chrome;
    SettingsUI& settingsUi = BuildSettingsPanel(menuScreen, &chrome);
    // The windows are looked up by the names their builders gave them. A name that finds nothing
    // is skipped silently, so renaming a window there without changing it here would leave the
    // gear and mute button on top of it.
    if (GameObject* panelObject = settingsUi.gameObject().Parent()) {
        for (const char* name : {"ProfileWindow", "LeaderboardWindow"})
            if (GameObject* window = scene.FindByName(name))
                HideMenuBarWhileShown(*window, chrome, *panelObject);
    }

    // ---- The daily welcome (3000).
    GameObject& welcome = Fill(canvasObject, "DailyWelcome");
    Shade(welcome, "WelcomeShade", 0.6f);
    GameObject& welcomeWindow = Window(welcome, "WelcomeWindow", "welcome_title", {440, 420});
    GameObject& gift = Box(welcomeWindow, "Gift", {0.5f, 0.5f}, {0, 50}, {110, 110});
    Picture(gift, "UI/icon_gift", {1, 1, 1, 1}).preserveAspect = true;
    AddGiftEntrance(gift);
    Phrase(welcomeWindow, "WelcomeText", "welcome_text", {0.5f, 0.5f}, {0, -50}, {380, 80}, 26);
    auto& welcomeOk = TextButton(welcomeWindow, "WelcomeOk", "green", "dialog_ok", {0.5f, 0.0f},
                                 {0, 70}, {200, 80});
    // OK, the area around the window and the window itself share one handler, so a tap anywhere
    // closes the welcome. It only hides the object, which can then be shown again on another day.
    for (platform::Button* b : {&welcomeOk, &TapArea(welcome), &TapArea(welcomeWindow)}) {
        const platform::Handle<GameObject> w(&welcome);
        b->onClick.Bind("DailyWelcome.Hide", [w] {
            if (GameObject* o = w.Get())
                o->SetActive(false);
        });
    }
    CloseOnBack(welcome, welcomeOk);
    welcome.SetActive(false);
    gui.DailyWelcomeScreen = &welcome;

    // ---- Developer panel (F1).
    GameObject& dev = Box(canvasObject, "GameplaySettings", {0.5f, 0.5f}, {0, 0}, {500, 880});
    Picture(dev, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.95f});
    Phrase(dev, "DevTitle", "dev_title", {0.5f, 1.0f}, {0, -40}, {460, 50}, 30, true);
    constexpr float kRowStep = 58.0f;
    // Row 0 is centred 100 below the panel's top and row 9 at 622. A row 10 would end at 705, just
    // above the test buttons, whose top edge is 880 - 174 = 706 below the panel's top; a row 11
    // would run into them.
    const auto rowY = [](int n) { return -100.0f - kRowStep * static_cast<float>(n); };
    // The label covers 20 to 280 from the left edge and a field 300 to 480, so they do not touch
    // in the 500 wide panel. The phrase key doubles as the object's name.
    const auto row = [&](int n, std::string_view phrase) {
        Phrase(dev, std::string(phrase), phrase, {0.0f, 1.0f}, {150, rowY(n)}, {260, 50}, 22);
    };
    const auto fieldAt = [&](int n, const char* name) {
        return &Field(dev, name, {1.0f, 1.0f}, {-110, rowY(n)}, {180, 48});
    };
    const auto switchAt = [&](int n, const char* name) {
        return &Switch(dev, name, {1.0f, 1.0f}, {-110, rowY(n)});
    };
    row(0, "dev_vertical_speed");
    gui.catVertSpeed = fieldAt(0, "VertSpeed");
    row(1, "dev_horizontal_speed");
    gui.catHorizSpeed = fieldAt(1, "HorizSpeed");
    row(2, "dev_laser_speed");
    gui.laserNormRotSpeed = fieldAt(2, "LaserSpeed");
    row(3, "dev_laser_angle");
    gui.laserMaxAngles = fieldAt(3, "LaserAngle");
    row(4, "dev_multiplier");
    gui.multiplier = fieldAt(4, "Multiplier");
    row(5, "dev_frame_rate");
    platform::InputField* fps = fieldAt(5, "Framerate");
    // Empty: the platform's default rate, which the hint names.
    fps->placeholder = Phrase(fps->gameObject(), "FramerateHint", "dev_frame_rate_default",
                              {0.5f, 0.5f}, {}, {170, 44}, 20)
                           .gameObject()
                           .GetComponent<platform::Text>();
    fps->placeholder->SetColor({0.45f, 0.45f, 0.5f, 1});
    fps->SetText(fps->GetText());  // shows the hint while the field is empty
    gui.framerate = fps;
    {
        const platform::Handle<GUIController> h(&gui);
        // Runs when editing ends, not on each typed character, so a half-typed rate is not
        // applied.
        fps->onEndEdit.Add([h](std::string_view text) {
            if (GUIController* g = h.Get())
                g->OnFramerateChanged(text);
        });
    }
    row(6, "dev_enemy_duration");
    gui.enemyDuration = fieldAt(6, "EnemyDuration");
    row(7, "dev_iddqd");
    gui.iddqd = switchAt(7, "Iddqd");
    row(8, "dev_path_debug");
    gui.pathDebug = switchAt(8, "PathDebug");
    row(9, "dev_pixel_scroll");
    gui.pixelPerfectScroll = switchAt(9, "PixelScroll");
    // What the banners, reward dialogs and the daily welcome look like, without finishing a
    // task or a level or waiting for a new day.
    auto& testBanner = TextButton(dev, "TestBanner", "blue", "dev_test_banner", {0.5f, 0.0f},
                                  {-155, 145}, {150, 58});
    // The message goes over the bus, like one sent by the game, so the test covers the popup
    // system as well as the look. The phrase is looked up at the press and so follows the language
    // chosen at that moment.
    testBanner.onClick.Bind("GameBus.Publish(101)", [] {
        GameBus::Publish(BaseMessage::CreateMessageBox(
            nullptr, BaseMessage::MSGPopupMessage, FindSprite("UI/icon_tasks"),
            platform::Localization::Current().Phrase("task_complete")));
    });
    auto& testDialog =
        TextButton(dev, "TestDialog", "blue", "dev_test_dialog", {0.5f, 0.0f}, {0, 145}, {150, 58});
    // Here the names of the phrases are sent as they are, where the banner above sends text that
    // has already been looked up.
    testDialog.onClick.Bind("GameBus.Publish(102)", [] {
        GameBus::Publish(BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGNotificationDialog,
                                                       FindSprite("UI/icon_coin"), "reward_coins",
                                                       "reward_caption_level", {}));
    });
    auto& testWelcome = TextButton(dev, "TestWelcome", "blue", "dev_test_welcome", {0.5f, 0.0f},
                                   {155, 145}, {150, 58});
    OnClick(testWelcome, "GUIController.OnNewDay", &gui, &GUIController::OnNewDay);
    auto& reset =
        TextButton(dev, "ResetSettings", "red", "dev_reset", {0.5f, 0.0f}, {0, 60}, {260, 76});
    OnClick(reset, "GUIController.OnResetSettings", &gui, &GUIController::OnResetSettings);
    {
        const platform::Handle<GameObject> h(&dev);
        // Back only hides the panel, so whatever was typed into its fields is still there when it
        // is opened again.
        dev.AddComponent<BackKeyTarget>().OnBack.Bind("GameplaySettings.Hide", [h] {
            if (GameObject* o = h.Get())
                o->SetActive(false);
        });
    }
    dev.SetActive(false);
    gui.gameplaySettings = &dev;

    // ---- Banners (101) and reward dialogs (102), above every screen.
    GameObject& popups = Box(canvasObject, "Popups", {0.5f, 1.0f}, {0, -200}, {500, 300});
    auto& popupSystem = popups.AddComponent<PopupMessageSystem>();
    popupSystem.MessageParent = &popups;
    // Builds a banner on demand. It captures nothing, so it can be called long after this function
    // has returned.
    popupSystem.PopupMessagePrefab = [](GameObject& parent) -> GameObject* {
        // Counted before the new banner is added, so the first gets 0. Three slots are used in
        // turn, at -45, -141 and -237, and the fourth banner starts again at -45. With a height of
        // 86 and a step of 96, neighbours are 10 apart.
        const std::size_t n = parent.transform().ChildCount();
        GameObject& b = Box(parent, "Banner", {0.5f, 1.0f},
                            {0, -45.0f - 96.0f * static_cast<float>(n % 3)}, {480, 86});
        // Switched off while it is being put together and returned that way, so the caller has to
        // switch it on once icon and text are filled in.
        b.SetActive(false);
        Picture(b, "UI/popup_banner", {0.15f, 0.35f, 0.2f, 0.95f});
        auto& popup = b.AddComponent<PopupMessage>();
        GameObject& icon = Box(b, "Icon", {0.0f, 0.5f}, {50, 0}, {60, 60});
        popup.Icon = &Picture(icon, "", {1, 1, 1, 1});
        // Two lines where a task's title is long ("Task complete: One good minute").
        popup.MessageText = &Plain(b, "Text", {0.5f, 0.5f}, {40, 0}, {370, 76}, 24, true);
        popup.MessageText->SetWrap(true);
        return &b;
    };
    GameObject& dialogs = Fill(canvasObject, "Dialogs");
    auto& notifications = dialogs.AddComponent<NotificationManager>();
    notifications.CanvasParent = &dialogs;
    // Builds a new dialog for each call. Its root fills the parent and carries the component,
    // while the window inside is only its look, so the shade and the window disappear together
    // with the root. Caption and message start with empty phrases, to be filled in for the reward
    // shown.
    notifications.DialogPrefab = [](GameObject& parent) -> INotificationDialog* {
        GameObject& d = Fill(parent, "Dialog");
        Shade(d, "DialogShade", 0.5f);
        GameObject& w = Box(d, "DialogWindow", {0.5f, 0.5f}, {}, {440, 440});
        Picture(w, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.95f});
        auto& dialog = d.AddComponent<NotificationDialog>();
        dialog.CaptionArg = &Phrase(w, "Caption", "", {0.5f, 1.0f}, {0, -50}, {400, 60}, 34, true);
        GameObject& icon = Box(w, "MessageIcon", {0.5f, 0.5f}, {0, 50}, {110, 110});
        dialog.MessageIcon = &Picture(icon, "", {1, 1, 1, 1});
        dialog.MessageArg = &Phrase(w, "Message", "", {0.5f, 0.5f}, {0, -55}, {400, 70}, 26);
        auto& ok =
            TextButton(w, "DialogOk", "green", "dialog_ok", {0.5f, 0.0f}, {0, 70}, {200, 80});
        // A tap anywhere on a reward dialog closes it, as its OK does.
        for (platform::Button* b : {&ok, &TapArea(d), &TapArea(w)})
            OnClick(*b, "NotificationDialog.CloseDialogClick", &dialog,
                    &NotificationDialog::CloseDialogClick);
        CloseOnBack(d, ok);
        return &dialog;
    };

    // ---- The loading cover: the menu's numbers wait for the player's data.
    GameObject& cover = Fill(canvasObject, "LoadingCover");
    GameObject& loadingImage = Fill(cover, "Loading");
    // It takes the taps too: nothing under it may be pressed before the data is there.
    auto& loadingPicture = Picture(loadingImage, "", {0.05f, 0.05f, 0.08f, 1.0f});
    Phrase(loadingImage, "LoadingText", "loading_text", {0.5f, 0.5f}, {}, {400, 60}, 34, true);
    AddLoadingSpinner(loadingImage);
    // Switched off while the animation gets its lists, so that it starts with both the picture to
    // show and the header to hold back.
    cover.SetActive(false);
    auto& loading = cover.AddComponent<LoadingAnimation>();
    loading.content.emplace_back(&header);
    loading.loading = &loadingPicture;
    cover.SetActive(true);

    // Only now are all the displays in place. A display added to the GUIController has to be wired
    // above this line, or its creation step would run without it.
    guiObject.SetActive(true);
}

}  // namespace game::scene
