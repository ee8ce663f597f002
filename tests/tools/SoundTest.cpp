/*
 * Checks WAV encoding and parsing, the sound measurements, the tone canvas and the music composer
 * on short sounds built in memory, so no test reads an audio file. Expected values come from
 * arithmetic on the inputs, such as frame counts, decibels and zero crossings. The parser's
 * failure cases start from a valid encoded sound and damage it at known header offsets. Composed
 * pieces are judged with the same measuring functions that have their own test here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "check/SoundMeasure.h"
#include "sound/MusicComposer.h"
#include "sound/SoundCanvas.h"
#include "sound/WavFile.h"

namespace artgen {
namespace {

// `cycles` counts waves over the whole buffer, not per second: 5 cycles in 4410 frames is 50 Hz.
// With a whole number of cycles, the frame after the last would equal frame 0, which makes the
// sound loop. All channels get the same value, interleaved frame by frame.
SoundBuffer Sine(double cycles, int frames, int channels = 1, float amp = 0.5f) {
    SoundBuffer s{44100, channels, {}};
    for (int f = 0; f < frames; ++f) {
        const float v =
            amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * f / frames));
        for (int c = 0; c < channels; ++c) {
            s.samples.push_back(v);
        }
    }
    return s;
}

TEST(WavFileTest, EncodeAndParseRoundTrip) {
    for (int channels : {1, 2}) {
        SoundBuffer s = Sine(3, 300, channels);
        s.samples[0] = 1.7f;  // out of range: clamped
        std::string error;
        const auto back = WavFile::Parse(WavFile::Encode(s), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->sampleRate, 44100);
        EXPECT_EQ(back->channels, channels);
        ASSERT_EQ(back->samples.size(), s.samples.size());
        EXPECT_NEAR(back->samples[0], 1.0f, 1.0f / 32767);
        // Starts at 1 because sample 0 was pushed out of range above and comes back as 1.0. The
        // tolerance is one step of a 16-bit sample.
        for (std::size_t i = 1; i < s.samples.size(); ++i) {
            EXPECT_NEAR(back->samples[i], s.samples[i], 1.0f / 32767) << i;
        }
    }
}

// Lowest byte first, as WAV stores its numbers; each cast keeps only the low 8 bits, so 0x01020304
// becomes 04 03 02 01.
std::vector<std::uint8_t> Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Overwrites four bytes in place without growing the buffer, so `at` + 4 must not exceed its size.
void Patch32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    const auto le = Le32(v);
    std::copy(le.begin(), le.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(WavFileTest, ParsingRefusesWhatItCannotRead) {
    const std::vector<std::uint8_t> good = WavFile::Encode(Sine(1, 50));
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Offsets follow the 44-byte WAV header: format chunk size at 16, format tag at 20, channels
    // at 22, rate at 24, bits per sample at 34, "data" at 36 and its size at 40. Cutting to 36
    // bytes therefore keeps the whole format chunk and drops the data chunk. The last case copies
    // the "data" id over the format chunk's id at 12, so a data chunk comes first.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not riff", [](auto& b) { b[0] = 'X'; }},
        {"not wave", [](auto& b) { b[8] = 'X'; }},
        {"chunk past the end", [](auto& b) { Patch32(b, 40, 1u << 30); }},
        {"huge format chunk", [](auto& b) { Patch32(b, 16, 0xffffffffu); }},
        {"format too short", [](auto& b) { Patch32(b, 16, 8); }},
        {"8-bit samples", [](auto& b) { b[34] = 8; }},
        {"float format", [](auto& b) { b[20] = 3; }},
        {"no channels", [](auto& b) { b[22] = 0; }},
        {"silly rate", [](auto& b) { Patch32(b, 24, 3); }},
        {"no data", [](auto& b) { b.resize(36); }},
        {"data before format",
         [](auto& b) { std::copy(b.begin() + 36, b.begin() + 40, b.begin() + 12); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one kind of damage can't hide another.
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        std::string error;
        EXPECT_FALSE(WavFile::Parse(bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(WavFileTest, ParsingSkipsUnknownChunksWithTheirPadByte) {
    std::vector<std::uint8_t> bytes = WavFile::Encode(Sine(1, 20));
    // Insert an odd-sized "LIST" chunk (3 bytes + pad) between fmt and data.
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T'};
    // The size field says 3 although four bytes follow, since RIFF pads odd chunks without
    // counting the pad. A parser that moved on by 3 would look for the next chunk id one byte too
    // early.
    const auto size = Le32(3);
    list.insert(list.end(), size.begin(), size.end());
    list.insert(list.end(), {'a', 'b', 'c', 0});
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto s = WavFile::Parse(bytes, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Frames(), 20u);
}

TEST(SoundMeasureTest, LoopSeamsPeaksAndOffsets) {
    struct Case {
        const char* name;
        SoundBuffer sound;
        bool loops;
    };
    // 400 samples in two channels are 200 frames, so the loop below raises the left channel for
    // the first half only.
    SoundBuffer silence{44100, 2, std::vector<float>(400, 0.0f)};
    SoundBuffer stepped = silence;
    for (std::size_t f = 0; f < 100; ++f) {
        stepped.samples[f * 2] = 0.4f;  // starts at 0.4 where it ended at 0: a click
    }
    // 5.25 cycles stop near the top of the wave and then jump back to 0, while 5.5 stop near zero.
    // A single frame is refused even though it is silent.
    const std::vector<Case> cases = {
        {"whole cycles", Sine(5, 4410), true},
        {"whole cycles stereo", Sine(7, 4410, 2), true},
        {"silence", silence, true},
        {"cut at the peak", Sine(5.25, 4410), false},
        {"cut half way", Sine(5.5, 4410, 2, 0.9f), true},  // zero crossing: flows on
        {"step at the seam", stepped, false},
        {"one frame", SoundBuffer{44100, 1, {0.0f}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundMeasure::LoopsCleanly(c.sound), c.loops) << c.name;
    }
    EXPECT_FALSE(SoundMeasure::FlowsInto(Sine(1, 100, 1), Sine(1, 100, 2)));
    EXPECT_NEAR(SoundMeasure::Peak(Sine(1, 1000, 1, 0.75f)), 0.75f, 1e-3f);
    // The left channel averages (0.1 + 0.3) / 2 = 0.2 and the right 0. Pooling all four samples
    // would give 0.1, so the channels have to be measured apart.
    SoundBuffer offset{44100, 2, {0.1f, 0.0f, 0.3f, 0.0f}};
    EXPECT_NEAR(SoundMeasure::DcOffset(offset), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(SoundMeasure::DcOffset(SoundBuffer{}), 0.0f);
}

// 441 Hz is exactly 100 frames a cycle at 44100 Hz.
Tone Beep(float gate) {
    Tone t;
    t.freq = 441.0f;
    t.gate = gate;
    t.decay = 10.0f;
    t.sustain = 1.0f;
    t.release = 0.01f;
    t.volume = 0.5f;
    return t;
}

TEST(SoundCanvasTest, LoopingCanvasWrapsWhatRunsPastTheEnd) {
    SoundCanvas looping(44100, 1, 0.1, true);
    SoundCanvas plain(44100, 1, 0.1, false);
    // The tone starts at 0.08 s and is held for 0.05 s, so it passes the 0.1 s end by at least
    // 0.03 s. That is about 1323 frames, enough to fill the 1000 summed below. On the plain canvas
    // those frames stay exactly 0, as the tone starts at frame 3528.
    looping.Add(Beep(0.05f), 0.08);
    plain.Add(Beep(0.05f), 0.08);
    auto energyAtStart = [](const SoundCanvas& c) {
        float e = 0;
        for (std::size_t i = 0; i < 1000; ++i) {
            e += std::fabs(c.Raw().samples[i]);
        }
        return e;
    };
    EXPECT_GT(energyAtStart(looping), 10.0f);
    EXPECT_EQ(energyAtStart(plain), 0.0f);
}

TEST(SoundCanvasTest, MasteringSetsThePeakRemovesDcAndFadesTheEnds) {
    SoundCanvas c(44100, 2, 0.2, false);
    Tone t = Beep(0.2f);
    t.pan = -0.5f;
    c.Add(t, 0.0);
    const SoundBuffer m = c.Master(-6.0f, 0.005, 0.005);
    // -6 dB is 10^(-0.3), a peak of about 0.501.
    EXPECT_NEAR(SoundMeasure::Peak(m), std::pow(10.0f, -6.0f / 20.0f), 1e-4f);
    EXPECT_LT(SoundMeasure::DcOffset(m), 1e-3f);  // only the faded ends move it off zero
    EXPECT_FLOAT_EQ(m.samples.front(), 0.0f);
    EXPECT_NEAR(m.samples.back(), 0.0f, 1e-6f);
    // Panned left: the left channel is louder.
    float left = 0, right = 0;
    for (std::size_t f = 0; f < m.Frames(); ++f) {
        left += std::fabs(m.At(f, 0));
        right += std::fabs(m.At(f, 1));
    }
    EXPECT_GT(left, right * 1.5f);
    // A canvas with no tones has a peak of 0, so mastering can't reach the target by scaling and
    // must leave silence as it is.
    const SoundBuffer quiet = SoundCanvas(44100, 1, 0.1, false).Master(-1.0f, 0.01, 0.01);
    EXPECT_FLOAT_EQ(SoundMeasure::Peak(quiet), 0.0f);
}

TEST(SoundCanvasTest, ToneGlidesToItsEndPitch) {
    // Count zero crossings in the first and last tenth of a rising glide.
    SoundCanvas c(44100, 1, 0.5, false);
    Tone t = Beep(0.5f);
    t.freq = 200.0f;
    t.freqEnd = 800.0f;
    c.Add(t, 0.0);
    const auto& s = c.Raw().samples;
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            // Counts sign changes; an exact zero counts as positive, so touching zero from above
            // adds nothing.
            n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
        }
        return n;
    };
    const std::size_t tenth = s.size() / 10;
    // A steady 200 Hz would cross zero about 20 times in a tenth (0.05 s) and 800 Hz about 80
    // times. The pitch moves within both windows, which brings the ratio below 4, hence the factor
    // 3. The last window stops 500 frames early to keep clear of the tone's end.
    EXPECT_GT(crossings(s.size() - tenth - 500, s.size() - 500), 3 * crossings(0, tenth));
}

TEST(MusicComposerTest, APieceIsWholeBarsLoopsAndIsTheSameEveryTime) {
    for (MusicComposer::Style style : {MusicComposer::Style::Lounge, MusicComposer::Style::Chip}) {
        MusicComposer::Plan plan{
            "test", MusicComposer::Set::Gameplay, style, 120.0f, 4, 60, {0, 3, 4}, 9};
        const SoundBuffer a = MusicComposer::Compose(plan);
        EXPECT_EQ(a.channels, 2);
        EXPECT_EQ(a.sampleRate, MusicComposer::kRate);
        // A beat at 120 lasts 0.5 s, so four bars of four beats last 8 s.
        EXPECT_EQ(a.Frames(),
                  static_cast<std::size_t>(8.0 * MusicComposer::kRate));  // 4 bars at 120
        EXPECT_TRUE(SoundMeasure::LoopsCleanly(a));
        EXPECT_LT(SoundMeasure::Peak(a), 0.9f);
        EXPECT_GT(SoundMeasure::Peak(a), 0.85f);
        EXPECT_LT(SoundMeasure::DcOffset(a), 1e-3f);
        // Composing the same plan twice must match sample for sample, so nothing that changes
        // between calls may influence the result.
        EXPECT_EQ(MusicComposer::Compose(plan).samples, a.samples);
    }
    const auto plans = MusicComposer::Plans();
    int intro = 0, gameplay = 0;
    for (const auto& p : plans) {
        EXPECT_GE(MusicComposer::Seconds(p), 30.0) << p.name;
        EXPECT_LE(MusicComposer::Seconds(p), 60.0) << p.name;
        (p.set == MusicComposer::Set::Intro ? intro : gameplay)++;
    }
    EXPECT_GE(intro, 2);
    EXPECT_GE(gameplay, 2);
}

}  // namespace
}  // namespace artgen
