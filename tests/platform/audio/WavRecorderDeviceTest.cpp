/*
 * Records a mixer to a WAV file in fixed steps, then reads the file back through the decoder to
 * compare its frames with what was scheduled. It also checks that a file that can't be created
 * yields no device.
 */
#include "platform/audio/WavRecorderDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "../TempFolder.h"
#include "AudioTestSupport.h"
#include "platform/audio/WavDecoder.h"

namespace platform {
namespace {

using namespace platform::test;

WavDecodeResult ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy raw bytes, whitespace included.
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> bytes(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        bytes[i] = static_cast<std::byte>(raw[i]);
    return WavDecoder::Decode(bytes, "recorded");
}

TEST(WavRecorderDeviceTest, WritesEveryMixedFrameAndKeepsTheClockWithTheSteps) {
    TempFolder folder;
    AudioRig rig;
    AudioSource& source = rig.Source(ConstantClip(1000, 16384));
    {
        // The inner block destroys the device before the file is read back.
        auto device = WavRecorderDevice::Open(rig.mixer, folder / "out.wav");
        ASSERT_TRUE(device);
        source.PlayScheduled(0.01);  // frame 480
        for (int i = 0; i < 30; ++i)
            device->Advance(1.0 / 60.0);
        // Each step of 1/60 s is 800 frames, so 30 steps give 24000.
        EXPECT_EQ(rig.mixer.FramesMixed(), 24000u);
        EXPECT_EQ(device->FramesWritten(), 24000u);
    }
    const WavDecodeResult wav = ReadWav(folder / "out.wav");
    ASSERT_TRUE(wav.clip) << wav.error;
    EXPECT_TRUE(wav.warning.empty()) << wav.warning;
    EXPECT_EQ(wav.clip->Channels(), 2);
    EXPECT_EQ(wav.clip->Frequency(), 48000);
    ASSERT_EQ(wav.clip->Frames(), 24000u);
    const auto data = wav.clip->Data();
    // Samples are interleaved, left at 2 * frame and right one later. The 1000-frame clip starts
    // at 480, so 1479 is its last frame and 1480 is silent again.
    EXPECT_EQ(data[2 * 479], 0);
    EXPECT_EQ(data[2 * 480], 16384);
    EXPECT_EQ(data[2 * 1479 + 1], 16384);
    EXPECT_EQ(data[2 * 1480], 0);
}

TEST(WavRecorderDeviceTest, AFileThatCannotBeMadeGivesNoDevice) {
    TempFolder folder;
    AudioMixer mixer;
    // The parent folder "missing" was never created.
    EXPECT_FALSE(WavRecorderDevice::Open(mixer, folder / "missing" / "out.wav"));
}

}  // namespace
}  // namespace platform
