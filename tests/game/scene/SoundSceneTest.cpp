// The game's sound in the main scene: the manager with both music sets, the cat's and the
// screens' sound sources, and the clicks of the run buttons.

#include <gtest/gtest.h>

#include "../RunWorld.h"
#include "audio/SoundManager.h"
#include "cat/CatController.h"
#include "platform/audio/AudioMixer.h"
#include "scene/main/SoundRecipes.h"

namespace game::testing {
namespace {

// Drives the built scene through direct calls to the cat and the pause button, then counts sounds
// in two places: the manager's live sounds and the mixer's active voices. Each test compares with
// a count taken just before the action, so sounds already playing do not matter. The manager
// outlives a single test as static state, so it is reset on both sides, after the base fixture's
// own step.
class SoundSceneTest : public RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        SoundManager::ResetForTesting();
    }
    void TearDown() override {
        RunWorld::TearDown();
        SoundManager::ResetForTesting();
    }
    platform::LogCapture log;
};

TEST_F(SoundSceneTest, TheSceneHoldsTheManagerWithBothSetsAndTheCatSwitchSounds) {
    Build();
    SoundManager* m = SoundManager::Existing();
    ASSERT_NE(m, nullptr);
    for (const char* name : scene::kIntroTracks)
        EXPECT_NE(m->TrackSource(name), nullptr) << name;
    for (const char* name : scene::kGameplayTracks)
        EXPECT_NE(m->TrackSource(name), nullptr) << name;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty())
        << log.Texts(platform::LogLevel::Warning).front();
    StartRunning();
    EXPECT_EQ(SoundManager::NextSoundtrackType(), SoundtrackType::GAMEPLAY);
    // Left first, so that the first right call is a real change and the second a repeat.
    main.cat->OnChangeDirectionLeft();
    const std::size_t before = m->LiveSounds();
    main.cat->OnChangeDirectionRight();
    main.cat->OnChangeDirectionRight();
    EXPECT_EQ(m->LiveSounds(), before + 1) << "one switch, one sound";
    EXPECT_EQ(m->Sounds().back()->Name, "cat_switch");
}

TEST_F(SoundSceneTest, AButtonThatHidesItsScreenStillClicks) {
    Build();
    StartRunning();
    const std::size_t voices = platform::AudioMixer::Main().ActiveVoices();
    main.pauseButton->OnPointerDown({});
    main.pauseButton->OnPointerUp({});
    main.pauseButton->OnPointerClick({});
    EXPECT_EQ(TopState(), "Pause");
    EXPECT_EQ(platform::AudioMixer::Main().ActiveVoices(), voices + 1);
    EXPECT_FALSE(log.Contains("Cannot play a one-shot"));
}

}  // namespace
}  // namespace game::testing
