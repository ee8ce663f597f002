/*
 * Opens audio devices without needing a sound card, once through SDL's dummy driver and once
 * through the silent fallback. With SDL a separate audio thread pulls from the mixer, so the test
 * waits for effects to appear; the null device moves only when told to, so its clock can be
 * checked exactly.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using namespace platform::test;

// SDL's dummy driver: a real audio thread and callback, no sound card.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, TheSdlCallbackMixesAndMovesTheClock) {
    // Declared before the device, so on every way out the device goes first and its thread never
    // calls a destroyed mixer.
    AudioRig rig;
    auto device = SdlAudioDevice::Open(rig.mixer, 44100, 256);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Name(), "dummy");
    EXPECT_EQ(rig.mixer.SampleRate(), device->SampleRate());
    AudioSource& source = rig.Source(ConstantClip(64, 100, device->SampleRate()));
    source.Play();
    // Waits for the audio thread to get round to it; how long it takes is not the point.
    for (int i = 0; i < 10000 && source.IsPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(source.IsPlaying()) << "the device played the clip to its end";
    EXPECT_GT(rig.mixer.FramesMixed(), 0u);
    // The audio thread is still running here, so the clock may move on before the device closes;
    // hence the check for at least this value.
    const double before = rig.mixer.DspTime();
    device.reset();
    const double after = rig.mixer.DspTime();
    // Several callbacks would fit in this time: 256 frames at 44100 Hz last about 5.8 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(after, before);
    EXPECT_EQ(rig.mixer.DspTime(), after) << "a closed device mixes no more";
}

TEST_F(AudioDeviceTest, OpeningFallsBackToTheNullDeviceWithoutASoundCard) {
    AudioMixer mixer;
    EXPECT_EQ(AudioDevice::Open(mixer, AudioOutput::Null)->Name(), "null");

    // Replaces the fixture's dummy driver for the rest of the test; TearDown removes the variable
    // either way.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    const auto device = AudioDevice::Open(mixer, AudioOutput::Speakers);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Name(), "null");
    EXPECT_TRUE(log.Contains("Cannot start SDL audio"));
    EXPECT_TRUE(log.Contains("no sound device, playing silently"));
    device->Advance(0.5);
    EXPECT_DOUBLE_EQ(mixer.DspTime(), 0.5);
}

}  // namespace
}  // namespace platform
