/*
 * Checks how the run's speed settings reach the clock, the time scale and the scrolling objects,
 * and how the stored music setting reaches the sound manager. A fixture puts one GameController
 * into a scene driven by a clock of 0.1 s per frame, so ten frames are one second of real time.
 * The speed tests set the internal multiplier and BoostSpeed, run frames through the driver and
 * compare positions and clock readings with products worked out by hand. Preferences, time scale
 * and sound state are reached through static calls, so they are set up afresh before the
 * controller is created.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "core/Scrollable.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::Preferences;

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        SoundManager::ResetForTesting();
        platform::GameObject& o = scene.CreateObject("controller");
        o.SetTag("GameController");
        gc = &o.AddComponent<GameController>();
        // A flat speed-up of 1 keeps the curve out of the results: distances and clock readings
        // then depend on scroll speed, multiplier, boost and time alone.
        gc->speedup = platform::FloatCurve::Constant(0.0f, 100.0f, 1.0f);
    }
    void TearDown() override { Preferences::Install(nullptr); }

    // The driver is built from the scene and the clock, so both must be declared before it.
    platform::Scene scene;
    platform::FixedStepClock clock{0.1};
    platform::FrameDriver driver{scene, clock};
    // Not owned here: the component belongs to the object in the scene.
    GameController* gc = nullptr;
};

TEST_F(RunFixture, SpeedModelReadsItsTuningAndDrivesTheTimeScale) {
    EXPECT_EQ(GameController::Current(), gc);
    EXPECT_EQ(gc->ScrollSpeed(), (platform::Vec3{0, -0.45f, 0}))
        << "default when nothing is stored";
    Preferences::SetFloat("scrollSpeed", -1.0f);
    EXPECT_EQ(gc->ScrollSpeed().y, -1.0f) << "read at every use";
    gc->SetScrollSpeed({0, -0.6f, 0});
    EXPECT_EQ(Preferences::GetFloat("scrollSpeed"), -0.6f);

    gc->SetInternalMultiplier(1.0f);
    gc->BoostSpeed = 0.3f;
    // The boost is added to the set multiplier: 1.0 + 0.3 = 1.3.
    EXPECT_FLOAT_EQ(gc->InternalMultiplier(), 1.3f);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f) << "the boost does not change the time scale";
    gc->SetInternalMultiplier(0.0f);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);

    // The curve is read at the run time: from 1 at 0 s to 2 at 10 s it gives 1.5 at 5 s, and the
    // mode speed of 0.5 makes that 0.75. The internal multiplier is still 0 here, so it does not
    // enter Multiplier().
    gc->speedup = platform::FloatCurve::Linear(0.0f, 1.0f, 10.0f, 2.0f);
    gc->GameModeSpeed = 0.5f;
    gc->SetTimeRunning(5.0f);
    EXPECT_FLOAT_EQ(gc->Multiplier(), 1.5f * 0.5f);
    // The score is the run time with its fraction dropped, not rounded: 5.99 gives 5.
    gc->SetTimeRunning(5.99f);
    EXPECT_EQ(gc->Score(), 5);
}

TEST_F(RunFixture, RunClockFollowsTheMultiplierAndAnnouncesWholeSeconds) {
    int seconds = 0;
    auto sub = GameBus::SubscribeTo(GameController::MSGSecondPassed, [&](const BaseMessage& m) {
        ++seconds;
        EXPECT_EQ(*m.DataAs<std::string>(), "SecondPassed");
    });
    gc->SetInternalMultiplier(1.0f);
    gc->BoostSpeed = 0.3f;
    // Ten frames of 0.1 s x 1.3 make 1.3 s. The whole second is crossed once, in the eighth frame
    // (0.91 -> 1.04).
    driver.RunFrames(10);
    EXPECT_NEAR(gc->TimeRunning(), 1.3f, 1e-4f);
    EXPECT_EQ(seconds, 1);

    // A set multiplier of 0 means frozen, so the boost of 0.3 is not added to it.
    gc->SetInternalMultiplier(0.0f);
    driver.RunFrames(10);
    EXPECT_NEAR(gc->TimeRunning(), 1.3f, 1e-4f) << "frozen, whatever the boost";

    gc->SetTimeRunning(4.9f);
    gc->SetInternalMultiplier(1.0f);
    gc->BoostSpeed = 11.0f;  // 0.1 s x 12 = 1.2 s in one frame: 4.9 -> 6.1
    seconds = 0;
    driver.RunFrame();
    EXPECT_NEAR(gc->TimeRunning(), 6.1f, 1e-4f);
    EXPECT_EQ(seconds, 1) << "one message per frame however many seconds were crossed";
}

TEST_F(RunFixture, ScrollableMovesWithTheWorldAndStopsWhenFrozen) {
    platform::GameObject& room = scene.CreateObject("room");
    room.AddComponent<Scrollable>();
    platform::GameObject& menuBackdrop = scene.CreateObject("backdrop");
    menuBackdrop.AddComponent<Scrollable>().ignorePause = true;

    gc->SetInternalMultiplier(1.0f);
    driver.RunFrames(10);  // one second
    EXPECT_NEAR(room.transform().Position().y, -0.45f, 1e-4f);

    gc->SetInternalMultiplier(0.0f);
    driver.RunFrames(10);
    EXPECT_NEAR(room.transform().Position().y, -0.45f, 1e-4f) << "frozen world";
    // The backdrop moved during both runs, 2 x -0.45 = -0.9, while the room moved in the first one
    // only.
    EXPECT_NEAR(menuBackdrop.transform().Position().y, -0.9f, 1e-4f) << "real time, base speed";

    gc->SetInternalMultiplier(1.0f);
    // 1 + 1 gives a factor of 2, so this second adds 2 x -0.45 = -0.9 to the room's position.
    gc->BoostSpeed = 1.0f;
    driver.RunFrames(10);
    EXPECT_NEAR(room.transform().Position().y, -0.45f - 0.9f, 1e-4f) << "a boost doubles the pace";
}

// A speed bonus of -1 or below would make the world scroll up (and the cat run backwards):
// whatever the moving parts read stops at 0, as the clock does.
TEST_F(RunFixture, AStrongSlowDownStopsTheWorldInsteadOfReversingIt) {
    platform::GameObject& room = scene.CreateObject("room");
    room.AddComponent<Scrollable>();
    gc->SetInternalMultiplier(1.0f);
    // With a set multiplier of 1 the sums are 0, -0.2 and -4: the exact limit and two values that
    // must be cut off at 0.
    for (const float boost : {-1.0f, -1.2f, -5.0f}) {
        SCOPED_TRACE(boost);
        gc->BoostSpeed = boost;
        const float y = room.transform().Position().y;
        const float clock = gc->TimeRunning();
        driver.RunFrames(10);
        EXPECT_EQ(gc->InternalMultiplier(), 0.0f);
        EXPECT_FLOAT_EQ(room.transform().Position().y, y);
        EXPECT_FLOAT_EQ(gc->TimeRunning(), clock);
    }
    // 1 - 0.5 = 0.5, and 0.5 x -0.45 = -0.225. The position is compared from the origin, so this
    // also shows that the three passes above left no drift.
    gc->BoostSpeed = -0.5f;
    driver.RunFrames(10);
    EXPECT_NEAR(room.transform().Position().y, -0.225f, 1e-4f) << "half the pace";
}

TEST_F(RunFixture, ScrollableWithoutAControllerStaysAndSaysSo) {
    platform::LogCapture log;
    // The fixture's controller lives in another scene, and the scrollable here must not pick it
    // up.
    platform::Scene other;
    platform::FixedStepClock c;
    platform::FrameDriver d(other, c);
    platform::GameObject& lost = other.CreateObject("lost");
    lost.AddComponent<Scrollable>();
    // Three frames but one log line: the complaint is made once, not per frame.
    d.RunFrames(3);
    EXPECT_EQ(lost.transform().Position().y, 0.0f);
    EXPECT_EQ(log.CountContaining("found no GameController"), 1u);
}

TEST_F(RunFixture, GameSettingsDefaultOnAndMuteTheSoundManager) {
    struct Case {
        bool store;
        int stored;
        bool expected;
    };
    for (const Case& c :
         {Case{false, 0, true}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        // Clears what the former case left, so that a case without a stored value really meets a
        // missing key. A missing key means on; of the stored values tried, 1 means on while 0 and
        // 2 mean off.
        Preferences::DeleteAll();
        if (c.store)
            Preferences::SetInt("music", c.stored);
        GameSettings::Initialize();
        EXPECT_EQ(GameSettings::Music(), c.expected) << "stored " << c.stored;
        EXPECT_TRUE(GameSettings::Sound());
    }
    GameSettings::SetMusic(false);
    // The fallback of 1 makes a missing key fail the check; a fallback of 0 would hide it.
    EXPECT_EQ(Preferences::GetInt("music", 1), 0);
    EXPECT_TRUE(SoundManager::GetMusicMuted());
    // The two keys have opposite senses: music off is 0 under one and mute 1 under the other.
    EXPECT_EQ(Preferences::GetInt("SM_MusicMute"), 1);
    GameSettings::SetSound(false);
    EXPECT_TRUE(SoundManager::GetSoundMuted());
    GameSettings::SetSound(true);
    EXPECT_FALSE(SoundManager::GetSoundMuted());
}

}  // namespace
}  // namespace game
