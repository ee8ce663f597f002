/*
 * Plays whole runs in a test world and checks the states they pass through: menu, playing (idle
 * until a tap, then running), pause and result screen. Input goes in through the scripted device
 * or direct calls to the controls, a fatal hit through the cat's hit event, and time moves by
 * frames or seconds. The fixture logs the bus messages and the states entered, so a test can tell
 * one switch or one applied result from two. Many checks let extra time pass on purpose, to catch
 * something that happens late or twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "cat/ICatHealth.h"
#include "cat/ICatHitEffect.h"
#include "core/GameBus.h"
#include "core/GameOverStateLogic.h"
#include "core/GameSettings.h"
#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "core/PauseStateLogic.h"
#include "core/PlayingStateLogic.h"
#include "core/RunningStateLogic.h"
#include "platform/app/Application.h"
#include "ui/MenuStateLogic.h"
#include "ui/Tutorial.h"
#include "world/Room.h"

namespace game {
namespace {

// Gives the tests the cat's hit event to raise themselves, so a fatal hit needs no obstacle or
// collision.
struct HitEffect : platform::Component, ICatHitEffect {
    platform::Event<platform::GameObject*> hit;
    platform::Event<platform::GameObject*>& CatHitEvent() override { return hit; }
    void Reset() override {}
};

// Only the coins can change here; everything else is fixed or ignored. The result screen test sets
// them directly as the coins of its run.
struct Health : platform::Component, ICatHealth {
    int coins = 0;
    void Reset() override { coins = 0; }
    void CancelFlashingAndShaking() override {}
    void LoadFromProfile(int, int) override {}
    int HP() const override { return 1; }
    void SetHP(int) override {}
    int MaxHP() const override { return 1; }
    int Coins() const override { return coins; }
    void SetCoins(int value) override { coins = value; }
    int CoinsMultiplier() const override { return 1; }
    void SetCoinsMultiplier(int) override {}
    IOneShotPlayer* AudioSrc() const override { return nullptr; }
};

class RunStatesTest : public testing::RunWorld {
protected:
    void SetUp() override {
        // The world and the cat have to exist first: the hit effect is hung below the cat, and the
        // notice is set on the built state machine.
        RunWorld::SetUp();
        Build();
        platform::GameObject& circle = world->CreateObject("hit effect", &main.cat->gameObject());
        hit = &circle.AddComponent<HitEffect>();
        main.cat->catHit = hit;
        sub = GameBus::Instance().Subscribe([this](const BaseMessage& m) { ids.push_back(m.id); });
        // The names arrive as string views and are stored as strings, so the log does not depend
        // on how long the originals live.
        main.states->SetChangeNotice(
            [this](std::string_view, std::string_view to) { entered.emplace_back(to); });
    }
    // Counts since the start of the test, or since the test last cleared ids.
    int Count(std::int32_t id) const {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    int Entered(std::string_view state) const {
        return static_cast<int>(std::count(entered.begin(), entered.end(), state));
    }
    // Leaves the pointer down, so a second call drags the same touch instead of starting a new
    // one. A test that goes on to the keys has to lift it first.
    void Touch(float x) {
        if (input.PointerHeld())
            input.MovePointer({x, 300});
        else
            input.PointerDown({x, 300});
        Frames(1);
    }
    // The frame after the release lets the next call count as a new press, which toggling with the
    // same key relies on.
    void PressKey(platform::Key key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    }

    HitEffect* hit = nullptr;
    std::vector<std::int32_t> ids;
    std::vector<std::string> entered;
    // Declared after ids, so it is destroyed before the vector its callback writes to.
    platform::Subscription sub;
};

TEST_F(RunStatesTest, IdleWaitsForATapThenTouchesSteerByScreenHalf) {
    Play();
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f) << "the world stands still while idle";
    EXPECT_TRUE(main.countdownText->gameObject().ActiveSelf());
    // Time alone must not start the run.
    Frames(30);
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Idle");
    PressKey(platform::Key::Space);
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Running");
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(main.countdownText->gameObject().ActiveSelf());

    Touch(270);  // exactly half of 540: left
    Frames(1);
    EXPECT_EQ(main.cat->catDirection, CatDirection::LEFT);
    Touch(271);
    Frames(1);
    EXPECT_EQ(main.cat->catDirection, CatDirection::RIGHT);
    // The finger would otherwise still point right; with it lifted, the turn to the left can only
    // come from the key.
    input.PointerUp();
    Frames(1);
    input.PressKey(platform::Key::Left);
    Frames(2);
    EXPECT_EQ(main.cat->catDirection, CatDirection::LEFT) << "the arrow keys steer too";
    input.ReleaseKey(platform::Key::Left);
    Frames(5);
    EXPECT_EQ(main.cat->catDirection, CatDirection::LEFT) << "with nothing held it keeps going";
}

// A tap on the mute button at "tap to start" once muted the game and started the run.
TEST_F(RunStatesTest, ATapOnAButtonIsTheButtonsAndDoesNotStartTheRun) {
    Play();
    ASSERT_EQ(main.playingStates->CurrentStateName(), "Idle");
    // Compared with the setting found here, so the test holds whether music starts on or off.
    const bool music = GameSettings::Music();
    Tap({270 - 112, 110});  // the mute button, left of the steering indicator
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Idle");
    EXPECT_NE(GameSettings::Music(), music) << "the tap reached the mute button";
    Tap({270 - 112, 110});
    Tap({400, 600});
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Running") << "anywhere else starts it";
}

TEST_F(RunStatesTest, AFatalHitClosesTheRunOnceTwoRealSecondsLater) {
    StartRunning();
    Seconds(3.0);
    hit->hit.Raise(nullptr);
    hit->hit.Raise(nullptr);  // a second fatal hit in the same step
    // Game time stands still from the hit on, so the two seconds until the result screen have to
    // be counted in real time.
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(main.running->SwitchPending());
    const CatDirection before = main.cat->catDirection;
    // Touches the half the cat is not heading for; on the same half, a steer that got through
    // would change nothing and go unnoticed.
    Touch(before == CatDirection::LEFT ? 500.0f : 40.0f);
    Frames(2);
    EXPECT_EQ(main.cat->catDirection, before) << "no steering after the fatal hit";
    input.PointerUp();

    PressKey(platform::Key::Escape);  // Escape, the pause control and the pause button
    main.playing->OnPause();
    main.playing->OnPauseMenu();
    Frames(1);
    EXPECT_EQ(TopState(), "Playing") << "the run cannot be left before its result screen";

    // Together with the few frames since the hit this stays short of two seconds; the next 0.6 go
    // past them.
    Seconds(1.5);
    EXPECT_EQ(TopState(), "Playing");
    Seconds(0.6);
    EXPECT_EQ(TopState(), "GameOver");
    // Leaves time for a second delayed switch, if the second hit had started one.
    Seconds(3.0);
    EXPECT_EQ(Entered("GameOver"), 1) << "one switch for the two hits";
}

TEST_F(RunStatesTest, TapsSkipTheResultScreenStageByStage) {
    Health& health = main.cat->gameObject().AddComponent<Health>();
    main.cat->catHP = &health;
    // The purse already includes what the run collects: with 20 here and 7 coins in the run, the
    // screen starts at 20 - 7 = 13 and counts up.
    main.controller->Profile().Coins()->SetValue(20);
    StartRunning();
    // The fraction is dropped: 125 whole seconds are 2 * 60 + 5, shown as 2 min 5 s and kept as a
    // high score of 125.
    main.controller->SetTimeRunning(125.2f);
    health.coins = 7;
    hit->hit.Raise(nullptr);
    Seconds(2.1);
    ASSERT_EQ(TopState(), "GameOver");
    GameOverStateLogic& over = *main.gameOver;
    EXPECT_EQ(over.score->GetText(), "2 min 5 s");
    EXPECT_EQ(over.coins->GetText(), "13") << "the purse before this run's coins";
    EXPECT_EQ(over.coinsPlus->GetText(), "+7");
    EXPECT_TRUE(over.newhighscore_text->ActiveSelf()) << "125 beats a best of 0";
    EXPECT_FALSE(over.catpetitive_text->ActiveSelf());

    Tap();  // the window opens at once, the counting starts
    EXPECT_EQ(over.window->Size().x, over.openSize.x);
    EXPECT_EQ(TopState(), "GameOver");
    Tap();  // the count of the run's coins ends; the purse counts on beside it
    EXPECT_EQ(over.coinsPlus->GetText(), "+0");
    // How far the purse has counted at this moment depends on the frames run, so only its range
    // from 13 to 20 is checked.
    EXPECT_GE(std::stoi(over.coins->GetText()), 13);
    EXPECT_LE(std::stoi(over.coins->GetText()), 20);
    // Skipping the stages must not apply the results early; that waits for the tap that leaves the
    // screen.
    EXPECT_EQ(Count(GameController::MSGGameEnded), 0);
    Tap();  // the pulse ends: results, then the menu
    EXPECT_EQ(TopState(), "Menu");
    EXPECT_EQ(Count(GameController::MSGGameEnded), 1);
    EXPECT_EQ(main.controller->HighScore(), 125);
    Frames(300);
    EXPECT_EQ(Count(GameController::MSGGameEnded), 1) << "applied once";
}

TEST_F(RunStatesTest, QuittingOrPausingOnTheResultScreenAppliesTheResultsAtOnceAndOnce) {
    // Both ways out are tried in one world, so each pass clears the message log and begins from
    // the menu.
    for (const bool quit : {false, true}) {
        ids.clear();
        if (TopState() != "Menu")
            main.states->SwitchState("Menu");
        StartRunning();
        main.controller->SetTimeRunning(42.0f);
        hit->hit.Raise(nullptr);
        Seconds(2.1);
        ASSERT_EQ(TopState(), "GameOver");
        if (quit)
            platform::Application::Quit();
        else
            platform::Application::NotifyPause(true);
        EXPECT_EQ(Count(GameController::MSGGameEnded), 1) << (quit ? "quit" : "pause");
        // Read from the stored preferences, not from the controller: after a quit or a pause the
        // game may get no later chance to save.
        EXPECT_EQ(platform::Preferences::GetInt("highscore"), 42);
        Seconds(6.0);  // the animation runs on to its end
        EXPECT_EQ(TopState(), "Menu");
        EXPECT_EQ(Count(GameController::MSGGameEnded), 1) << "not applied again";
    }
}

TEST_F(RunStatesTest, EasyRunsSayNoRecord) {
    main.tutorial->SetEasyMode(true);
    StartRunning();
    // 80 seconds would beat the best of 0, so it is easy mode alone that keeps the record texts
    // hidden and the high score at 0.
    main.controller->SetTimeRunning(80.0f);
    hit->hit.Raise(nullptr);
    Seconds(2.1);
    ASSERT_EQ(TopState(), "GameOver");
    EXPECT_TRUE(main.gameOver->easy_text->ActiveSelf());
    EXPECT_FALSE(main.gameOver->newhighscore_text->ActiveSelf());
    EXPECT_FALSE(main.gameOver->catpetitive_text->ActiveSelf());
    Seconds(6.0);
    EXPECT_EQ(main.controller->HighScore(), 0);
}

TEST_F(RunStatesTest, PauseAndMenuFreezeTheRunAndResumeIt) {
    StartRunning();
    Seconds(2.0);
    // The room's address and the running time identify the run: a new one would not match both
    // after the resume.
    Room* room = main.controller->CurrentRoom();
    const float time = main.controller->TimeRunning();
    main.playing->OnPauseMenu();
    Frames(1);
    EXPECT_EQ(TopState(), "Pause");
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(main.cat->State(), CatState::IDLE);
    Seconds(1.0);
    // Exact to float precision: neither the frame that switched to the pause nor the second spent
    // in it may add to the run.
    EXPECT_FLOAT_EQ(main.controller->TimeRunning(), time);
    PressKey(platform::Key::Escape);
    EXPECT_EQ(TopState(), "Playing");
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Idle") << "resumed through the tap to start";

    main.playing->OnPause();  // the run's own pause control: to the menu, the run left open
    Frames(1);
    EXPECT_EQ(TopState(), "Menu");
    EXPECT_TRUE(main.menu->RunOpen());
    WaitOutPlayGuard();
    Tap();
    EXPECT_EQ(TopState(), "Playing");
    EXPECT_EQ(main.controller->CurrentRoom(), room) << "play resumed the run";
    EXPECT_FLOAT_EQ(main.controller->TimeRunning(), time);
    // Covers both returns, from the pause and from the menu; neither may announce a new game.
    EXPECT_EQ(Count(GameController::MSGGameStarted), 1);
}

// Touches as the window's input reports them when one arrow key is let go as the other goes
// down: the lifted touch (Ended) is still listed, first, for that frame.
struct ListedTouches final : platform::InputDevice {
    // Touches() hands out a view into this vector, so a test replaces the list between frames, not
    // while one is running. Poll() leaves it alone, so a list stays until it is replaced.
    std::vector<platform::Touch> touches;
    void Poll() override {}
    std::span<const platform::Touch> Touches() const override { return touches; }
    // The pointer and key queries report nothing, so any steering comes from the touch list.
    bool PointerHeld() const override { return false; }
    bool PointerPressedThisFrame() const override { return false; }
    bool PointerReleasedThisFrame() const override { return false; }
    platform::Vec2 PointerPosition() const override { return {}; }
    bool KeyHeld(platform::Key) const override { return false; }
    bool KeyPressedThisFrame(platform::Key) const override { return false; }
    bool AnyKeyPressedThisFrame() const override { return false; }
    platform::ScreenSize Screen() const override { return {540, 960}; }
};

TEST_F(RunStatesTest, ATouchLiftedThisFrameDoesNotSteer) {
    using platform::TouchPhase;
    // The run is started with the scripted input, because the device installed next never reports
    // a press that could start it.
    StartRunning();
    ListedTouches device;
    platform::Input::Install(&device);
    struct Case {
        const char* name;
        std::vector<platform::Touch> touches;
        CatDirection expected;
    };
    // On a screen 540 wide, x = 135 lies in the left half and 405 in the right. A lifted touch is
    // passed over when another is held, but counts when it is the only one, or a tap shorter than
    // a frame would be lost. Of several held touches the first listed decides.
    const Case cases[] = {
        {"left let go, right held",
         {{0, {135, 480}, TouchPhase::Ended}, {1, {405, 480}, TouchPhase::Began}},
         CatDirection::RIGHT},
        {"right let go, left held",
         {{0, {405, 480}, TouchPhase::Canceled}, {1, {135, 480}, TouchPhase::Stationary}},
         CatDirection::LEFT},
        {"a tap within one frame", {{0, {405, 480}, TouchPhase::Ended}}, CatDirection::RIGHT},
        {"two held: the first",
         {{0, {135, 480}, TouchPhase::Moved}, {1, {405, 480}, TouchPhase::Began}},
         CatDirection::LEFT},
    };
    for (const Case& c : cases) {
        // Starts from the opposite direction, so the expected one has to come from this frame's
        // touches and cannot be left over from the case before.
        main.cat->catDirection =
            c.expected == CatDirection::LEFT ? CatDirection::RIGHT : CatDirection::LEFT;
        device.touches = c.touches;
        Frames(1);
        EXPECT_EQ(main.cat->catDirection, c.expected) << c.name;
    }
    // The device is a local variable, so the fixture's input is put back before the installed
    // pointer outlives it.
    platform::Input::Install(&input);
}

// Escape (a phone's back key) pauses the run and, pressed again, resumes it, as often as
// the player likes, from the tap to start as from running; the world stands still while
// paused and the run goes on where it stopped.
TEST_F(RunStatesTest, EscapeTogglesThePause) {
    // The second pass begins with the first run still open, so Play() there returns to that run,
    // waiting for its tap.
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "waiting for the tap");
        if (TopState() != "Menu")
            main.states->SwitchState("Menu");
        if (running) {
            StartRunning();
            Seconds(1.0);
        } else {
            Play();
        }
        Room* room = main.controller->CurrentRoom();
        float time = 0.0f;
        // Only the first round can pause a running game. A resume ends in Idle, so the later
        // rounds pause from the tap to start, where the time must not move; the value read in
        // round 0 therefore still has to match after the loop.
        for (int round = 0; round < 3; ++round) {
            PressKey(platform::Key::Escape);
            ASSERT_EQ(TopState(), "Pause") << "round " << round;
            if (round == 0)
                time = main.controller->TimeRunning();
            EXPECT_TRUE(main.pause->menuScreenVisuals->ActiveSelf());
            EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
            Seconds(0.5);
            EXPECT_EQ(TopState(), "Pause") << "it stays paused until the next press";
            PressKey(platform::Key::Escape);
            ASSERT_EQ(TopState(), "Playing") << "round " << round;
            EXPECT_FALSE(main.pause->menuScreenVisuals->ActiveSelf());
            EXPECT_EQ(main.playingStates->CurrentStateName(), "Idle");
        }
        EXPECT_EQ(main.controller->CurrentRoom(), room);
        EXPECT_FLOAT_EQ(main.controller->TimeRunning(), time);
        Tap();
        EXPECT_EQ(main.playingStates->CurrentStateName(), "Running");
        EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    }
    // One start for both passes: going to the menu between them left the run open, and the second
    // pass resumed it.
    EXPECT_EQ(Count(GameController::MSGGameStarted), 1) << "pausing never starts a new run";
}

// While a fatal hit's switch to the result screen is pending, Escape pauses nothing.
TEST_F(RunStatesTest, EscapeAfterAFatalHitPausesNothing) {
    StartRunning();
    hit->hit.Raise(nullptr);
    PressKey(platform::Key::Escape);
    EXPECT_EQ(TopState(), "Playing");
    // The log would also show a pause that was entered and left again within the frames of the key
    // press, which the state read afterwards would miss.
    EXPECT_EQ(Entered("Pause"), 0);
    Seconds(2.1);
    EXPECT_EQ(TopState(), "GameOver");
}

// The lock a fatal hit puts on Escape and the pause controls ends with its run: in the next
// run's tap to start each of them pauses again.
TEST_F(RunStatesTest, TheNextRunCanBePausedAfterADeath) {
    // Each way to pause gets its own death and next run, so one control cannot lift the lock for
    // another.
    const std::vector<std::pair<const char*, std::function<void()>>> controls = {
        {"Escape", [this] { PressKey(platform::Key::Escape); }},
        {"pause button", [this] { main.playing->OnPauseMenu(); }},
        {"pause control", [this] { main.playing->OnPause(); }},
    };
    for (const auto& [name, press] : controls) {
        SCOPED_TRACE(name);
        if (TopState() != "Menu")
            main.states->SwitchState("Menu");
        StartRunning();
        hit->hit.Raise(nullptr);
        Seconds(2.1);
        ASSERT_EQ(TopState(), "GameOver");
        Seconds(8.0);  // the result screen runs to its end
        ASSERT_EQ(TopState(), "Menu");
        // Stops at the tap to start on purpose: the lock has to be gone as soon as the new run is
        // open, not only once it is running.
        Play();  // the next run waits for its tap
        EXPECT_FALSE(main.playing->RunClosing());
        press();
        // The two direct calls run no frames of their own, and the switch they ask for is seen a
        // frame later.
        Frames(1);
        // The controls lead to different places, Escape and the pause button to Pause and the
        // pause control to Menu, so the check is only that Playing was left.
        EXPECT_NE(TopState(), "Playing") << "the control works in the next run";
    }
}

}  // namespace
}  // namespace game
