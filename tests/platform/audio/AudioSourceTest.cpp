/*
 * Plays clips through a mixer and compares the rendered samples frame by frame, covering
 * scheduling, pitch, looping, pausing, volume and voices. Constant clips show when a sound starts,
 * ends or overlaps, and ramp clips show which position is being read. Levels such as 0.5 and 0.125
 * are exact in floating point, so many checks can ask for equality. Render moves the clock
 * forward, so each check depends on how many frames were rendered before it.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using namespace platform::test;

// Frames per second of the rig's mixer, used to turn frame numbers into the seconds the sources
// take.
constexpr double kRate = 48000.0;

TEST(AudioSourceTest, AScheduledStartLandsOnTheExactFrame) {
    struct Case {
        std::uint64_t startFrame;
        std::size_t block;
    };
    // The starts lie on, just before and just after a block's edge. A block of 333 puts frame 777
    // at offset 111 of the third block, so the start cannot be rounded to a block.
    for (const Case c : {Case{0, 512}, Case{1, 512}, Case{511, 512}, Case{512, 512}, Case{513, 512},
                         Case{48037, 512}, Case{1000, 1}, Case{777, 333},
                         // 49 / 48000 x 48000 comes out a hair below 49 in doubles
                         Case{49, 16}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.startFrame << ", block " << c.block);
        AudioRig rig;
        AudioSource& source = rig.Source(ConstantClip(4800, 16384));
        source.PlayScheduled(static_cast<double>(c.startFrame) / kRate);
        EXPECT_TRUE(source.IsPlaying()) << "a scheduled source counts as playing";
        const auto out = rig.Render(c.startFrame + 100, c.block);
        std::size_t first = 0;
        while (first < out.size() && out[first] == 0.0f)
            ++first;
        EXPECT_EQ(first, c.startFrame);
        EXPECT_EQ(out[c.startFrame], 0.5f);
        // The clip is far longer than the render, so the sound fills exactly the 100 frames asked
        // for after the start.
        EXPECT_EQ(Sounding(out), 100u);
    }
}

TEST(AudioSourceTest, TracksScheduledOneAfterTheOtherJoinWithoutGapOrOverlap) {
    AudioRig rig;
    const AudioClipPtr first = ConstantClip(1000, 8192);
    const AudioClipPtr second = ConstantClip(700, 16384);
    AudioSource& a = rig.Source(first, "a");
    AudioSource& b = rig.Source(second, "b");
    // Moves the clock off zero, so the schedule is tested against the mixer's time and not the
    // start of the render.
    rig.Render(300);
    // As the sound manager does it: the next start is the last start plus the clip's length.
    const double start = rig.mixer.DspTime() + 0.1;
    a.PlayScheduled(start);
    // The first start is frame 300 + 4800 = 5100. The clip's 1000 frames end at 6100, where the
    // second begins, and its 700 end at 6800.
    b.PlayScheduled(start + first->Length());
    const auto out = rig.Render(8000 - 300, 256);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t frame = i + 300;
        const float expected = frame < 5100   ? 0.0f
                               : frame < 6100 ? 0.25f
                               : frame < 6800 ? 0.5f
                                              : 0.0f;
        ASSERT_EQ(out[i], expected) << "frame " << frame;
    }
}

TEST(AudioSourceTest, AScheduledEndStopsOnItsFrameAndAPastStartPlaysAtOnce) {
    AudioRig rig;
    AudioSource& source = rig.Source(ConstantClip(100, 16384));
    // The clip has only 100 frames; looping keeps it going until the scheduled end, which is then
    // the only thing that can stop it.
    source.SetLoop(true);
    rig.Render(1000);
    source.PlayScheduled(0.001);  // 48 frames: long gone
    // Frame 2234 on the clock, which is 1234 frames into the render and in the middle of its third
    // block of 500.
    source.SetScheduledEndTime((1000 + 1234) / kRate);
    const auto out = rig.Render(2000, 500);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1233], 0.5f);
    EXPECT_EQ(out[1234], 0.0f);
    EXPECT_EQ(Sounding(out), 1234u);
    EXPECT_FALSE(source.IsPlaying());

    LogCapture log;
    // The source has already stopped, so there is nothing for an end time to act on and the call
    // is only reported.
    source.SetScheduledEndTime(rig.mixer.DspTime() + 1.0);
    EXPECT_TRUE(log.Contains("a scheduled end needs a playing or scheduled source"));
}

TEST(AudioSourceTest, PitchAndGroupPitchScaleTheDurationAndRatesAreConverted) {
    struct Case {
        const char* what;
        int clipRate;
        float pitch;
        float groupPitch;
        std::size_t clipFrames;
        std::size_t expectedFrames;
        std::size_t tolerance;
    };
    // The expected length is clipFrames * 48000 / (clipRate * pitch * groupPitch). For 44.1 kHz
    // that is 4410 * 48000 / 44100 = 4800, with one frame allowed because the step between samples
    // is no round number.
    const Case cases[] = {
        {"unchanged", 48000, 1.0f, 1.0f, 1000, 1000, 0},
        {"pitch 0.5 doubles the duration", 48000, 0.5f, 1.0f, 1000, 2000, 0},
        {"pitch 2 halves it", 48000, 2.0f, 1.0f, 1000, 500, 0},
        {"a 24 kHz clip lasts as long at 48 kHz", 24000, 1.0f, 1.0f, 1000, 2000, 0},
        {"a 96 kHz clip", 96000, 1.0f, 1.0f, 1000, 500, 0},
        {"a 44.1 kHz clip", 44100, 1.0f, 1.0f, 4410, 4800, 1},
        {"the group's pitch", 48000, 1.0f, 0.5f, 1000, 2000, 0},
        {"a group pitch of 1 / pitch cancels the pitch", 48000, 2.0f, 0.5f, 1000, 1000, 0},
        {"pitch is clamped to 3", 48000, 10.0f, 1.0f, 900, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioRig rig;
        const MixerGroupId music = *rig.mixer.AddGroup("Music");
        ASSERT_TRUE(rig.mixer.ExposeParameter("pitchBend", music, MixerParameter::Pitch));
        ASSERT_TRUE(rig.mixer.SetFloat("pitchBend", c.groupPitch));
        AudioSource& source = rig.Source(ConstantClip(c.clipFrames, 16384, c.clipRate));
        source.SetOutputGroup(music);
        source.SetPitch(c.pitch);
        source.Play();
        // Renders well past the expected end, so a clip that plays too long is counted in full and
        // the source has time to finish.
        const auto out = rig.Render(c.expectedFrames * 2 + 10);
        EXPECT_NEAR(static_cast<double>(Sounding(out)), static_cast<double>(c.expectedFrames),
                    static_cast<double>(c.tolerance));
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.PlaybackTime(), 0.0) << "an ended clip rewinds";
    }
}

TEST(AudioSourceTest, ResamplingInterpolatesBetweenFrames) {
    AudioRig rig;
    AudioSource& source = rig.Source(RampClip(100));
    source.SetPitch(0.5f);
    source.Play();
    const auto out = rig.Render(200);
    // Output frame k reads the clip at k / 2, so odd frames fall midway between two samples. Frame
    // 197 reads 98.5, the last position with a sample on both sides.
    for (std::size_t k = 0; k < 198; ++k)
        ASSERT_FLOAT_EQ(out[k], RampLevel(k * 0.5)) << k;
    EXPECT_FLOAT_EQ(out[199], RampLevel(99) / 2) << "the last half step fades to silence";
}

TEST(AudioSourceTest, ALoopRepeatsSeamlessly) {
    AudioRig rig;
    AudioSource& straight = rig.Source(RampClip(300), "straight");
    straight.SetLoop(true);
    straight.Play();
    const auto out = rig.Render(1000, 128);
    for (std::size_t k = 0; k < out.size(); ++k)
        ASSERT_FLOAT_EQ(out[k], RampLevel(static_cast<double>(k % 300))) << k;
    EXPECT_TRUE(straight.IsPlaying());
    // 1000 frames are three passes of 300 and 100 more; the position is counted within the clip,
    // not from the first start.
    EXPECT_DOUBLE_EQ(straight.PlaybackTime(), 100 / kRate);

    AudioRig slow;
    AudioSource& halfSpeed = slow.Source(RampClip(300));
    halfSpeed.SetLoop(true);
    halfSpeed.SetPitch(0.5f);
    halfSpeed.Play();
    const auto slowOut = slow.Render(1300, 100);
    // Across the seam the last frame blends into the first, not into silence.
    EXPECT_FLOAT_EQ(slowOut[599], (RampLevel(299) + RampLevel(0)) / 2);
    EXPECT_FLOAT_EQ(slowOut[600], RampLevel(0));
    EXPECT_FLOAT_EQ(slowOut[1201], RampLevel(0.5));
}

TEST(AudioSourceTest, MuteSilencesButTimeGoesOn) {
    AudioRig rig;
    AudioSource& source = rig.Source(ConstantClip(1000, 16384));
    source.Play();
    EXPECT_EQ(Sounding(rig.Render(200, 100)), 200u);
    source.SetMute(true);
    const auto muted = rig.Render(300, 100);
    // The volume ramp reaches its target on the last frame of the block, so 99 of the 100 frames
    // still sound.
    EXPECT_EQ(Sounding(muted), 99u) << "only the block that fades out, down to silence";
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 500 / kRate);
    source.SetMute(false);
    const auto rest = rig.Render(1000, 100);
    // The 300 muted frames were used up like any others, leaving 500 of 1000. All of them count as
    // sounding because the ramp back up leaves zero on its first frame.
    EXPECT_EQ(Sounding(rest), 500u);
    EXPECT_EQ(rest[100], 0.5f);
}

TEST(AudioSourceTest, TheListenerPauseHoldsPausableSourcesOnly) {
    AudioRig rig;
    // Each source has its own power-of-two level, 0.25, 0.125 and 0.0625, so a sum tells exactly
    // which of them are playing.
    AudioSource& sound = rig.Source(ConstantClip(1000, 8192), "sound");
    AudioSource& music = rig.Source(ConstantClip(1000, 4096), "music");
    music.SetIgnoreListenerPause(true);
    AudioSource& later = rig.Source(ConstantClip(1000, 2048), "later");
    sound.Play();
    music.Play();
    // Due at frame 300, but the pause begins at 200 and lasts until 600, so its start falls within
    // the pause.
    later.PlayScheduled(300 / kRate);
    rig.Render(200, 100);

    rig.mixer.SetListenerPaused(true);
    const auto paused = rig.Render(400, 100);
    // Looks at the last frame, well after the block in which the held sound may fade out.
    EXPECT_EQ(paused[399], 0.125f) << "only the music plays on";
    EXPECT_TRUE(sound.IsPlaying()) << "held by the pause is not finished";
    EXPECT_DOUBLE_EQ(sound.PlaybackTime(), 200 / kRate);
    EXPECT_DOUBLE_EQ(music.PlaybackTime(), 600 / kRate);
    EXPECT_DOUBLE_EQ(later.PlaybackTime(), 0.0) << "its start waits for the pause to end";

    rig.mixer.SetListenerPaused(false);
    const auto after = rig.Render(1200, 100);
    // The scheduled start is past by now, so that source begins at once with its full 1000 frames.
    // The music has 400 frames left and the sound 800, which gives the steps checked below.
    EXPECT_EQ(after[0], 0.25f + 0.125f + 0.0625f);
    EXPECT_EQ(after[400], 0.25f + 0.0625f) << "the music ended on time";
    EXPECT_EQ(after[799], 0.25f + 0.0625f);
    EXPECT_EQ(after[800], 0.0625f) << "the sound had its 800 held frames left";
    EXPECT_EQ(after[999], 0.0625f);
    EXPECT_EQ(after[1000], 0.0f);
}

TEST(AudioSourceTest, PauseHoldsStopRewindsAndPlayRestarts) {
    AudioRig rig;
    AudioSource& source = rig.Source(RampClip(1000));
    source.Play();
    rig.Render(100);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Rendering while paused must not move the position: the next frame heard after UnPause is
    // number 100, not 400.
    EXPECT_EQ(Sounding(rig.Render(300)), 0u);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(rig.Render(1)[0], RampLevel(100));

    source.Play();  // while playing: from the start again
    EXPECT_FLOAT_EQ(rig.Render(2)[1], RampLevel(1));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.0);
    EXPECT_EQ(Sounding(rig.Render(100)), 0u);

    source.SetPlaybackTime(500 / kRate);  // a stopped source starts where it is put
    source.Play();
    EXPECT_FLOAT_EQ(rig.Render(1)[0], RampLevel(500));
    // Far beyond the clip's end, so the position is held within its last frame instead of being
    // refused.
    source.SetPlaybackTime(99.0);
    EXPECT_GT(source.PlaybackTime(), 999 / kRate);
    EXPECT_LE(source.PlaybackTime(), 1000 / kRate);
}

TEST(AudioSourceTest, VolumeChangesRampOverOneBlock) {
    AudioRig rig;
    AudioSource& source = rig.Source(ConstantClip(4800, 16384));
    source.Play();
    // One block at full volume first, so the change meets a voice that is already sounding.
    rig.Render(256, 256);
    source.SetVolume(0.5f);
    const auto ramp = rig.Render(256, 256);
    EXPECT_LT(ramp[0], 0.5f);
    EXPECT_GT(ramp[0], 0.25f);
    // The ramp may only fall, and its last frame must be the new level exactly, or the next block
    // would start with a step.
    for (std::size_t i = 1; i < ramp.size(); ++i)
        ASSERT_LE(ramp[i], ramp[i - 1]);
    EXPECT_EQ(ramp.back(), 0.25f);
    for (float s : rig.Render(256, 256))
        ASSERT_EQ(s, 0.25f);

    source.SetVolume(7.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    // NaN leaves the volume as it was, here the 1 that 7 was clamped to.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST(AudioSourceTest, OneShotsOverlapFollowTheSourceAndEndWithStop) {
    AudioRig rig;
    // No clip is set; one-shots bring their own and need only the source's volume and voice
    // settings.
    AudioSource& button = rig.Source(nullptr, "button");
    const AudioClipPtr click = ConstantClip(300, 8192);
    button.PlayOneShot(click);
    rig.Render(100);
    button.PlayOneShot(click, 0.5f);
    const auto both = rig.Render(400);
    // The second click starts 100 frames into the first, at half volume. The first has 200 of its
    // 300 frames left, so after index 200 only 0.125 remains.
    EXPECT_EQ(both[0], 0.25f + 0.125f);
    EXPECT_EQ(both[200], 0.125f) << "the first click has ended";
    EXPECT_EQ(Sounding(both), 300u);
    EXPECT_FALSE(button.IsPlaying()) << "one-shots do not count";

    button.SetVolume(0.5f);
    button.PlayOneShot(click);
    button.PlayOneShot(click);
    // Two clicks of 0.25, each halved by the source's volume, add up to 0.25.
    EXPECT_EQ(rig.Render(1)[0], 0.25f);
    button.Stop();
    EXPECT_EQ(Sounding(rig.Render(300)), 0u);
    // The source keeps its own voice for as long as it exists, even when stopped; the voices of
    // the one-shots have been given back.
    EXPECT_EQ(rig.mixer.ActiveVoices(), 1u);
}

TEST(AudioSourceTest, ADisabledSourceStopsAndRefusesToPlayAndADestroyedOneFreesItsVoice) {
    AudioRig rig;
    AudioSource& source = rig.Source(ConstantClip(1000, 16384), "jukebox");
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ConstantClip(1000, 100));
    // One voice belongs to the source and one to the one-shot.
    EXPECT_EQ(rig.mixer.ActiveVoices(), 2u);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    LogCapture log;
    source.Play();
    source.PlayOneShot(ConstantClip(10, 100));
    EXPECT_EQ(log.CountContaining("disabled audio source on jukebox"), 2u);
    EXPECT_EQ(Sounding(rig.Render(100)), 0u);

    source.gameObject().SetActive(true);
    // Activating the object again does not resume the sound, so it has to be started anew before
    // the clip is changed.
    source.Play();
    source.SetClip(ConstantClip(10, 100));
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";

    rig.scene.Destroy(source.gameObject());
    // The destroyed object is removed in this step, so the voice count is read only afterwards.
    rig.scene.FlushDestroyed();
    EXPECT_EQ(rig.mixer.ActiveVoices(), 0u);
}

TEST(AudioSourceTest, SourcesBeyondTheVoiceLimitStaySilentUntilAVoiceIsFree) {
    AudioRig rig;
    const AudioClipPtr clip = ConstantClip(100, 16384);
    std::vector<AudioSource*> sources;
    // A source takes its voice when it is created, so these fill the mixer without ever playing.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i)
        sources.push_back(&rig.Source(clip));
    LogCapture log;
    AudioSource& extra = rig.Source(clip, "extra");
    EXPECT_TRUE(log.Contains("no voice left for a new source"));
    extra.Play();
    extra.PlayOneShot(clip);
    EXPECT_FALSE(extra.IsPlaying());
    EXPECT_EQ(Sounding(rig.Render(10)), 0u);

    rig.scene.Destroy(sources[0]->gameObject());
    rig.scene.FlushDestroyed();
    // A source created after the release gets the freed voice and plays as usual.
    AudioSource& next = rig.Source(clip, "next");
    next.Play();
    EXPECT_EQ(rig.Render(1)[0], 0.5f);
}

TEST(AudioClipTest, RefusesShapesTheMixerCannotPlay) {
    // The well-formed clip comes first, so the refusals below cannot be blamed on the function
    // refusing everything.
    EXPECT_NE(AudioClip::FromFloats("ok", 2, 8000, std::vector<float>{0.5f, -0.5f}), nullptr);
    EXPECT_EQ(AudioClip::FromFloats("three channels", 3, 8000, std::vector<float>(3)), nullptr);
    // Three values in two channels are one and a half frames. The rate cases further down have a
    // valid shape, so only their rate can be the reason.
    EXPECT_EQ(AudioClip::FromFloats("half a frame", 2, 8000, std::vector<float>(3)), nullptr);
    EXPECT_EQ(AudioClip::FromFloats("empty", 1, 8000, {}), nullptr);
    EXPECT_EQ(AudioClip::FromFloats("too slow", 1, 999, std::vector<float>(1)), nullptr);
    EXPECT_EQ(AudioClip::FromFloats("too fast", 1, 384001, std::vector<float>(1)), nullptr);
}

}  // namespace
}  // namespace platform
