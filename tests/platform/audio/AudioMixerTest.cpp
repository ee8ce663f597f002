/*
 * Checks the mixer's arithmetic and its clock by rendering constant clips whose sum can be worked
 * out by hand. Sample values are divided by 32768, so 2048 gives 1/16 and 16384 gives 0.5. Time
 * passes only when frames are mixed, either by rendering directly or through the null device,
 * which turns simulated seconds into frames. That makes every expected frame count repeatable.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using namespace platform::test;

// The game's own layout: music and sounds, each with an exposed volume.
struct GroupRig : AudioRig {
    GroupRig() {
        // AddGroup returns an optional, dereferenced here because the names are new and the mixer
        // still has room.
        music = *mixer.AddGroup("Music");
        sounds = *mixer.AddGroup("Sounds");
        mixer.ExposeParameter("MusicVolume", music, MixerParameter::VolumeDb);
        mixer.ExposeParameter("SoundsVolume", sounds, MixerParameter::VolumeDb);
    }
    MixerGroupId music{};
    MixerGroupId sounds{};
};

TEST(AudioMixerTest, GroupVolumesInDecibels) {
    struct Case {
        float db;
        float stored;
        float gain;
    };
    // Gain is 10^(dB / 20), so -6 gives 0.501. Values are clamped to -80..20, and the bottom means
    // silence rather than the 0.0001 the formula would give.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},    {-6.0f, -6.0f, 0.501187f}, {-20.0f, -20.0f, 0.1f},
        {9.8f, 9.8f, 3.0903f}, {-80.0f, -80.0f, 0.0f},    {-120.0f, -80.0f, 0.0f},
        {40.0f, 20.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.db << " dB");
        GroupRig rig;
        ASSERT_TRUE(rig.mixer.SetFloat("SoundsVolume", c.db));
        EXPECT_EQ(rig.mixer.GetFloat("SoundsVolume"), c.stored);
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.stored), c.gain, 1e-4f);
        // The level is low so that the loudest case, 0.0625 * 10 + 0.0625 = 0.6875, is still a
        // plain sum that the limiter does not bend.
        AudioSource& sound = rig.Source(ConstantClip(100, 2048), "sound");  // level 1/16
        sound.SetOutputGroup(rig.sounds);
        AudioSource& music = rig.Source(ConstantClip(100, 2048), "music");
        music.SetOutputGroup(rig.music);
        sound.Play();
        music.Play();
        const float level = rig.Render(1)[0];
        EXPECT_NEAR(level, 0.0625f * c.gain + 0.0625f, 1e-5f) << "the music group is untouched";
    }
}

TEST(AudioMixerTest, BadGroupAndParameterRequestsAreRefusedAndNamed) {
    GroupRig rig;
    LogCapture log;
    EXPECT_FALSE(rig.mixer.AddGroup("Music"));
    EXPECT_FALSE(rig.mixer.AddGroup(""));
    EXPECT_FALSE(rig.mixer.ExposeParameter("MusicVolume", rig.sounds, MixerParameter::VolumeDb));
    EXPECT_FALSE(
        rig.mixer.ExposeParameter("x", static_cast<MixerGroupId>(7), MixerParameter::Pitch));
    EXPECT_FALSE(rig.mixer.SetFloat("MasterVolume", 0.0f));
    // NaN fails every comparison, so a clamp alone might let it through; it has to be refused by
    // name.
    EXPECT_FALSE(rig.mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(rig.mixer.GetFloat("MusicVolume"), 0.0f) << "a refused value changes nothing";
    EXPECT_EQ(rig.mixer.GetFloat("MasterVolume"), std::nullopt);
    EXPECT_TRUE(log.Contains("'MasterVolume'"));
    EXPECT_EQ(rig.mixer.FindGroup("Sounds"), rig.sounds);
    EXPECT_EQ(rig.mixer.FindGroup("Master"), MixerGroupId::Master);

    AudioSource& source = rig.Source(ConstantClip(10, 100));
    source.SetOutputGroup(static_cast<MixerGroupId>(6));
    EXPECT_EQ(source.OutputGroup(), MixerGroupId::Master);
    EXPECT_TRUE(log.Contains("no mixer group 6"));

    // Starts at 3 because the master group and the two from the rig already count towards the
    // limit. The refused names above must not have used up a place.
    for (int i = 3; i < static_cast<int>(AudioMixer::kMaxGroups); ++i)
        EXPECT_TRUE(rig.mixer.AddGroup("g" + std::to_string(i)));
    EXPECT_FALSE(rig.mixer.AddGroup("one too many"));
}

TEST(AudioMixerTest, ListenerVolumeScalesEverythingAndTheSumIsLimited) {
    AudioRig rig;
    rig.Source(ConstantClip(100, 24576), "a").Play();  // 0.75 each
    rig.Source(ConstantClip(100, 24576), "b").Play();
    // 1.5 bends below full scale rather than being cut flat at it.
    const float loud = rig.Render(1)[0];
    EXPECT_GT(loud, 0.98f);
    EXPECT_LT(loud, 1.0f);
    rig.mixer.SetListenerVolume(0.5f);
    rig.Render(1);  // the change ramps over a block
    EXPECT_EQ(rig.Render(1)[0], 0.75f);
    // The listener volume is clamped to 0..1, unlike the group volumes, which may amplify.
    rig.mixer.SetListenerVolume(3.0f);
    EXPECT_EQ(rig.mixer.ListenerVolume(), 1.0f);
    rig.mixer.SetListenerVolume(-1.0f);
    EXPECT_EQ(rig.mixer.ListenerVolume(), 0.0f);
}

TEST(AudioMixerTest, TheClockCountsMixedFrames) {
    AudioMixer mixer(48000);
    // Stereo values for 480 frames and one left over. Filling with 1 makes a value the mixer
    // failed to write stand out.
    std::vector<float> buffer(2 * 480 + 1, 1.0f);
    mixer.Mix(buffer);
    EXPECT_EQ(mixer.FramesMixed(), 480u);
    EXPECT_DOUBLE_EQ(mixer.DspTime(), 0.01);
    EXPECT_EQ(buffer.back(), 0.0f) << "the odd value is cleared, not left as it was";
    mixer.Mix({});
    EXPECT_EQ(mixer.FramesMixed(), 480u);
}

TEST(AudioMixerTest, TheNullDeviceFollowsSimulatedTimeWithoutDrift) {
    AudioMixer mixer(48000);
    NullAudioDevice device(mixer);
    // A thousand steps of 1/60 s are 800 frames each. The sevenths that follow are 6857.14 frames
    // each, so the total of 48000 comes out only if the fraction is carried from step to step.
    for (int i = 0; i < 1000; ++i)
        device.Advance(1.0 / 60.0);
    EXPECT_EQ(mixer.FramesMixed(), 800000u);
    for (int i = 0; i < 7; ++i)
        device.Advance(1.0 / 7.0);
    EXPECT_EQ(mixer.FramesMixed(), 848000u);
    // Negative and NaN times must neither move the clock nor spoil the fraction being carried.
    device.Advance(-1.0);
    device.Advance(std::numeric_limits<double>::quiet_NaN());
    device.Advance(0.1 / 48000);  // a tenth of a frame is owed, not mixed
    EXPECT_EQ(mixer.FramesMixed(), 848000u);
    device.AdvanceFrames(3);
    EXPECT_EQ(mixer.FramesMixed(), 848003u);
    EXPECT_EQ(device.SampleRate(), 48000);
    EXPECT_EQ(device.Name(), "null");
}

TEST(AudioMixerTest, TheNullDevicePlaysSourcesAsTheSpeakersWould) {
    AudioRig rig;
    NullAudioDevice device(rig.mixer, 1);  // the smallest blocks
    AudioSource& source = rig.Source(ConstantClip(4800, 100));
    source.Play();
    // The clip lasts 4800 / 48000 = 0.1 s, so this stops exactly halfway and the second step ends
    // it.
    device.Advance(0.05);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 0.05, 1e-9);
    device.Advance(0.05);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioMixerTest, AChangedRateKeepsTheClockAndScheduledStartsInSeconds) {
    AudioRig rig;
    NullAudioDevice device(rig.mixer);
    device.Advance(1.0);
    // The clip already has the new rate, so after the change its 100 frames play one for one and
    // can be counted.
    AudioSource& source = rig.Source(ConstantClip(100, 16384, 44100));
    source.PlayScheduled(2.0);
    // The 48000 frames mixed so far become 44100, which is still one second. The start at 2 s then
    // lies at frame 88200, and so at index 44100 of the render below.
    rig.mixer.SetSampleRate(44100);
    EXPECT_EQ(rig.mixer.SampleRate(), 44100);
    EXPECT_EQ(rig.mixer.FramesMixed(), 44100u);
    EXPECT_DOUBLE_EQ(rig.mixer.DspTime(), 1.0);
    const auto out = rig.Render(44200);
    EXPECT_EQ(out[44099], 0.0f);
    EXPECT_EQ(out[44100], 0.5f) << "starts at 2 s on the new clock";
    EXPECT_EQ(Sounding(out), 100u);

    AudioMixer odd(48000);
    // Rounding down to 90 frames would give 0.0020408 s, less than the 0.0020417 s already
    // reported, so the conversion has to round up.
    NullAudioDevice(odd).AdvanceFrames(98);  // 90.04 frames at 44.1 kHz
    const double before = odd.DspTime();
    odd.SetSampleRate(44100);
    EXPECT_GE(odd.DspTime(), before) << "the clock never runs back";

    LogCapture log;
    rig.mixer.SetSampleRate(0);
    EXPECT_EQ(rig.mixer.SampleRate(), 44100);
    EXPECT_TRUE(log.Contains("refusing the sample rate 0"));
}

}  // namespace
}  // namespace platform
