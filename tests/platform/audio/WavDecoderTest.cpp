/*
 * Feeds WAV files built in memory to the decoder and checks the clip or the error that comes back.
 * Two tables drive most of it: well-formed or tolerable files with their exact 16-bit samples, and
 * files that must be refused with a telling message. Damage to the data chunk's size costs only a
 * warning as long as whole frames remain, while other chunks that overrun the file are errors.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "AudioTestSupport.h"

namespace platform {
namespace {

using namespace platform::test;

// The span carries the string's size, so zero bytes inside the file don't end it early.
WavDecodeResult Decode(const std::string& bytes) {
    return WavDecoder::Decode(std::as_bytes(std::span(bytes.data(), bytes.size())), "clip");
}

// One file that must decode, with the format and the interleaved samples expected from it.
struct GoodCase {
    const char* what;
    std::string bytes;
    int channels;
    int rate;
    std::vector<std::int16_t> samples;
    const char* warning = "";  // a part of the expected warning, "" for none
};

TEST(WavDecoderTest, ReadsEverySupportedLayout) {
    // The defaults of WavFormat: PCM, one channel, 8000 Hz, 16 bits.
    const WavFormat mono16{};
    // Four bytes: two frames in mono, but a single frame in the stereo extensible case.
    const std::string twoFrames = Le16(100) + Le16(-200);
    // Expected samples are worked out by hand. An 8-bit byte b becomes (b - 128) * 256, so 0xFF
    // gives 127 * 256 and 0x00 gives -32768. Wider integers keep their top 16 bits: 0x123456 gives
    // 0x1234, and -1 stays -1 rather than becoming 0. The float results fit a scale of 32767 with
    // rounding: 0.5 is 16383.5, hence 16384, and -1.0 is -32767. In the cut-short case the header
    // claims 1000 bytes where 4 exist, so two mono frames are kept.
    const std::vector<GoodCase> cases = {
        {"8-bit is unsigned around 128",
         Wav({.bits = 8}, std::string("\x80\xFF\x00\xC0", 4)),
         1,
         8000,
         {0, 127 * 256, -32768, 64 * 256}},
        {"16-bit stereo",
         Wav({.channels = 2, .rate = 44100}, Le16(1000) + Le16(-1000) + Le16(32767) + Le16(-32768)),
         2,
         44100,
         {1000, -1000, 32767, -32768}},
        {"24-bit keeps the upper 16 bits",
         Wav({.bits = 24}, Le24(0x123456) + Le24(-1) + Le24(-0x800000)),
         1,
         8000,
         {0x1234, -1, -32768}},
        {"32-bit integer",
         Wav({.bits = 32}, Le32(0x12345678) + Le32(0x80000000u)),
         1,
         8000,
         {0x1234, -32768}},
        {"32-bit float clips loud values and zeroes NaN and infinity",
         Wav({.tag = 3, .bits = 32}, F32(0.5f) + F32(-1.0f) + F32(2.0f) +
                                         F32(std::numeric_limits<float>::quiet_NaN()) +
                                         F32(-std::numeric_limits<float>::infinity())),
         1,
         8000,
         {16384, -32767, 32767, 0, 0}},
        {"64-bit float",
         Wav({.tag = 3, .bits = 64}, F64(0.25) + F64(-0.5)),
         1,
         8000,
         {8192, -16384}},
        {"extensible PCM",
         Riff(Chunk("fmt ", ExtensibleFmtBody({.channels = 2}, 1)) + Chunk("data", twoFrames)),
         2,
         8000,
         {100, -200}},
        {"extensible float",
         Riff(Chunk("fmt ", ExtensibleFmtBody({.bits = 32}, 3)) + Chunk("data", F32(0.5f))),
         1,
         8000,
         {16384}},
        {"unknown chunks and odd-length padding are skipped",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtBody(mono16)) + Chunk("fact", Le32(2)) +
              Chunk("data", twoFrames)),
         1,
         8000,
         {100, -200}},
        {"data may come before fmt",
         Riff(Chunk("data", twoFrames) + Chunk("fmt ", FmtBody(mono16))),
         1,
         8000,
         {100, -200}},
        {"a lying RIFF size is ignored",
         Riff(Chunk("fmt ", FmtBody(mono16)) + Chunk("data", twoFrames), 0xFFFFFFFF),
         1,
         8000,
         {100, -200}},
        {"a trailing partial frame is dropped",
         Wav({.channels = 2}, Le16(7) + Le16(8) + Le16(9)),
         2,
         8000,
         {7, 8}},
        {"the highest rate", Wav({.rate = 384000}, Le16(5)), 1, 384000, {5}},
        {"data cut short keeps the frames present",
         Riff(Chunk("fmt ", FmtBody(mono16)) + Chunk("data", twoFrames, 1000)),
         1,
         8000,
         {100, -200},
         "cut short; playing the 2 frames present"},
        {"a streaming writer's 0xFFFFFFFF data size",
         Riff(Chunk("fmt ", FmtBody(mono16)) + Chunk("data", twoFrames + Le16(3), 0xFFFFFFFF)),
         1,
         8000,
         {100, -200, 3},
         "cut short"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WavDecodeResult r = Decode(c.bytes);
        // This must stop the test on failure, since the lines below dereference the clip.
        ASSERT_NE(r.clip, nullptr) << r.error;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.clip->Name(), "clip");
        EXPECT_EQ(r.clip->Channels(), c.channels);
        EXPECT_EQ(r.clip->Frequency(), c.rate);
        // Copied into a vector so that a mismatch in length or in a single sample is reported with
        // both lists.
        EXPECT_EQ(std::vector<std::int16_t>(r.clip->Data().begin(), r.clip->Data().end()),
                  c.samples);
        // With no warning expected the text must be empty, so an unforeseen warning fails the case
        // too.
        if (*c.warning == '\0')
            EXPECT_EQ(r.warning, "");
        else
            EXPECT_NE(r.warning.find(c.warning), std::string::npos) << r.warning;
    }
}

// One file that must be refused. Only a part of the message is compared, so the rest of its
// wording is free to change.
struct BadCase {
    const char* what;
    std::string bytes;
    const char* error;  // a part of the expected error
};

TEST(WavDecoderTest, RefusesBrokenAndUnsupportedFilesWithAReason) {
    // Sound parts for the cases that break something else, so that each file has a single fault to
    // report.
    const std::string fmt = Chunk("fmt ", FmtBody({}));
    const std::string data = Chunk("data", Le16(1) + Le16(2));
    // Sizes are chosen to reach one check each. A PCM fmt body has 16 bytes and an extensible one
    // 40, so cuts to 14 and 30 are too short. The LIST size 0xFFFFFFF0 would wrap a 32-bit
    // position: its body starts at byte 44, and the sum would come out as 28. An explicit
    // blockAlign is given where channels * bits / 8 would round down or be zero, as with 12 bits,
    // which would give 1. One 16-bit sample is half a stereo frame, which leaves no frame at all.
    const std::vector<BadCase> cases = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"shorter than a header", "RIFF\x04\0\0\0", "not a RIFF/WAVE file"},
        {"another container", "RIFX" + Le32(4) + "WAVE", "not a RIFF/WAVE file"},
        {"another RIFF type", "RIFF" + Le32(4) + "AVI ", "not a RIFF/WAVE file"},
        {"no fmt chunk", Riff(data), "no fmt chunk"},
        {"no data chunk", Riff(fmt), "no data chunk"},
        {"fmt chunk too short", Riff(Chunk("fmt ", FmtBody({}).substr(0, 14)) + data),
         "fmt chunk is too short"},
        {"fmt chunk claims more than the file", Riff(Chunk("fmt ", FmtBody({}), 0x7FFFFFFF)),
         "chunk 'fmt ' runs past the end of the file"},
        {"a huge unknown chunk before data", Riff(fmt + Chunk("LIST", "abcd", 0xFFFFFFF0) + data),
         "chunk 'LIST' runs past"},
        {"an unprintable tag is not copied into the message",
         Riff(fmt + Chunk(std::string("\x01\x02zz", 4), "", 0x10000)), "chunk '??zz' runs past"},
        {"compressed samples",
         Riff(Chunk("fmt ", FmtBody({.tag = 2, .bits = 4, .blockAlign = 1})) + data),
         "unsupported sample format 2"},
        {"extensible header cut short",
         Riff(Chunk("fmt ", ExtensibleFmtBody({}, 1).substr(0, 30)) + data),
         "extensible fmt chunk is too short"},
        {"extensible with a foreign sub-format",
         Riff(Chunk("fmt ", ExtensibleFmtBody({}, 1, false)) + data), "unknown sub-format"},
        {"12-bit integers", Riff(Chunk("fmt ", FmtBody({.bits = 12, .blockAlign = 2})) + data),
         "unsupported sample size of 12 bits"},
        {"16-bit floats", Riff(Chunk("fmt ", FmtBody({.tag = 3, .bits = 16})) + data),
         "unsupported sample size of 16 bits"},
        {"no channels", Riff(Chunk("fmt ", FmtBody({.channels = 0, .blockAlign = 2})) + data),
         "unsupported channel count 0"},
        {"surround", Riff(Chunk("fmt ", FmtBody({.channels = 6})) + data),
         "unsupported channel count 6"},
        {"rate zero", Riff(Chunk("fmt ", FmtBody({.rate = 0})) + data),
         "unsupported sample rate 0"},
        {"absurd rate", Riff(Chunk("fmt ", FmtBody({.rate = 4000000000u})) + data),
         "unsupported sample rate 4000000000"},
        {"block size that does not match", Riff(Chunk("fmt ", FmtBody({.blockAlign = 3})) + data),
         "block size 3 does not match"},
        {"empty data chunk", Riff(fmt + Chunk("data", "")), "no samples"},
        {"less than one frame",
         Riff(Chunk("fmt ", FmtBody({.channels = 2})) + Chunk("data", Le16(1))), "no samples"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WavDecodeResult r = Decode(c.bytes);
        // A refusal yields no clip as well as a reason.
        EXPECT_EQ(r.clip, nullptr);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(WavDecoderTest, LengthIsFramesOverRate) {
    // A stereo 16-bit frame takes 4 bytes, so this is 22050 frames, one second. Counting samples
    // instead of frames would give 2.0.
    const WavDecodeResult r =
        Decode(Wav({.channels = 2, .rate = 22050}, std::string(4 * 22050, '\0')));
    ASSERT_NE(r.clip, nullptr);
    EXPECT_EQ(r.clip->Frames(), 22050u);
    EXPECT_DOUBLE_EQ(r.clip->Length(), 1.0);
}

}  // namespace
}  // namespace platform
