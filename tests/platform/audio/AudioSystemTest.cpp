/*
 * Runs an audio system on the null output inside a frame loop of fixed 1/60 s steps and checks
 * what the frames carry: mixing and the delivery of finished loads. In both tests the system is
 * attached to the driver before frames run, because the frames move the audio.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "../TempFolder.h"
#include "AudioTestSupport.h"
#include "platform/app/FrameDriver.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

using namespace platform::test;

// The headless runner's set-up: a fixed step, the null device, the frame hook.
class AudioSystemTest : public ::testing::Test {
protected:
    // Time is static state, so the zero time scale set below would leak into other tests without a
    // reset.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Order matters: the loader takes the folder's path, and the driver takes the rig's scene and
    // the clock, so those are built first.
    AudioRig rig;
    TempFolder folder;
    AudioClipLoader loader{folder.Path()};
    FixedStepClock clock{1.0 / 60.0};
    FrameDriver driver{rig.scene, clock};
};

TEST_F(AudioSystemTest, FramesMoveTheAudioClockEvenWhileTheGameIsFrozen) {
    AudioSystem audio(AudioOutput::Null, rig.mixer, loader);
    audio.AttachTo(driver);
    EXPECT_EQ(audio.Device().Name(), "null");
    AudioSource& source = rig.Source(ConstantClip(48000, 100));
    source.PlayScheduled(0.5);
    Time::SetTimeScale(0.0f);  // the game's freeze: sound runs on real time
    // 30 steps of 1/60 s make 0.5 s, or 24000 frames at 48 kHz. That is just the scheduled start,
    // so the playback time is still 0.
    driver.RunFrames(30);
    EXPECT_EQ(rig.mixer.FramesMixed(), 24000u);
    EXPECT_EQ(source.PlaybackTime(), 0.0);
    driver.RunFrames(30);
    EXPECT_EQ(rig.mixer.FramesMixed(), 48000u);
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.5);
}

TEST_F(AudioSystemTest, BackgroundLoadsAreDeliveredByTheFrames) {
    const std::string bytes = Wav({}, Le16(1) + Le16(2));
    std::ofstream(folder.Path() / "tick.wav", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    AudioSystem audio(AudioOutput::Null, rig.mixer, loader);
    audio.AttachTo(driver);
    int delivered = 0;
    const auto request = loader.LoadAsync("tick", [&](const AudioLoadRequest&) { ++delivered; });
    // The file is loaded in the background, so the number of frames needed is unknown. The cap
    // makes a stuck load fail the assertion below instead of hanging.
    for (int i = 0; i < 10000 && !request->IsDone(); ++i) {
        driver.RunFrame();
        if (!request->IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(delivered, 1);
    ASSERT_NE(request->Clip(), nullptr);
    EXPECT_EQ(request->Clip()->Frames(), 2u);
}

}  // namespace
}  // namespace platform
