#pragma once
// Small makers for the audio tests: clips with known samples, WAV bytes built chunk by
// chunk, and a mixer with a scene to put sources in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Scene.h"

namespace platform::test {

// The mixer's level for a 16-bit sample value.
inline float Level(int pcm) {
    return static_cast<float>(pcm) / 32768.0f;
}

// Every frame the same value (mono), e.g. 16384 for a level of 0.5.
inline AudioClipPtr ConstantClip(std::size_t frames, std::int16_t value, int rate = 48000) {
    return AudioClip::FromPcm16("constant", 1, rate, std::vector<std::int16_t>(frames, value));
}

// Frame i holds 1000 + i * 8 (mono): interpolation and position are readable from the
// output, and no frame is silent.
constexpr int kRampBase = 1000;
constexpr int kRampStep = 8;
inline AudioClipPtr RampClip(std::size_t frames, int rate = 48000) {
    std::vector<std::int16_t> data(frames);
    for (std::size_t i = 0; i < frames; ++i)
        data[i] = static_cast<std::int16_t>(kRampBase + static_cast<int>(i) * kRampStep);
    return AudioClip::FromPcm16("ramp", 1, rate, std::move(data));
}
inline float RampLevel(double position) {
    return static_cast<float>((kRampBase + position * kRampStep) / 32768.0);
}

// A mixer at 48 kHz and a scene for the sources that play through it.
struct AudioRig {
    AudioMixer mixer{48000};
    Scene scene;

    AudioSource& Source(AudioClipPtr clip, std::string name = "source") {
        auto& source = scene.CreateObject(std::move(name)).AddComponent<AudioSource>(mixer);
        source.SetClip(std::move(clip));
        return source;
    }
    // Mixes the next frames in blocks and returns the left channel.
    std::vector<float> Render(std::size_t frames, std::size_t block = 512) {
        std::vector<float> left;
        left.reserve(frames);
        std::vector<float> buffer;
        while (left.size() < frames) {
            const std::size_t n = std::min(block, frames - left.size());
            buffer.assign(2 * n, 0.0f);
            mixer.Mix(buffer);
            for (std::size_t i = 0; i < n; ++i)
                left.push_back(buffer[2 * i]);
        }
        return left;
    }
};

// How many values are not zero.
inline std::size_t Sounding(const std::vector<float>& samples) {
    std::size_t n = 0;
    for (float s : samples)
        n += s != 0.0f;
    return n;
}

// --- WAV bytes ---

inline std::string Le16(int v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
inline std::string Le24(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF)};
}
inline std::string Le32(std::uint32_t u) {
    return Le16(static_cast<int>(u & 0xFFFF)) + Le16(static_cast<int>(u >> 16));
}
inline std::string F32(float f) {
    std::uint32_t u;
    static_assert(sizeof u == sizeof f);
    std::memcpy(&u, &f, sizeof u);
    return Le32(u);
}
inline std::string F64(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return Le32(static_cast<std::uint32_t>(u)) + Le32(static_cast<std::uint32_t>(u >> 32));
}

// A chunk with its real size, or the size given (a lying header), padded to even length.
inline std::string Chunk(std::string_view tag, std::string_view body,
                         std::int64_t claimedSize = -1) {
    std::string c(tag);
    c += Le32(static_cast<std::uint32_t>(claimedSize < 0 ? body.size() : claimedSize));
    c += body;
    if (claimedSize < 0 && body.size() % 2)
        c += '\0';
    return c;
}

struct WavFormat {
    int tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 1;
    std::uint32_t rate = 8000;
    int bits = 16;
    int blockAlign = -1;  // -1: the right one
};

inline std::string FmtBody(const WavFormat& f) {
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    return Le16(f.tag) + Le16(f.channels) + Le32(f.rate) +
           Le32(f.rate * static_cast<std::uint32_t>(align)) + Le16(align) + Le16(f.bits);
}

// The extensible header for a plain format tag, with the standard GUID tail (or a broken one).
inline std::string ExtensibleFmtBody(WavFormat f, int subFormat, bool standardGuid = true) {
    f.tag = 0xFFFE;
    std::string body = FmtBody(f) + Le16(22) + Le16(f.bits) + Le32(f.channels == 2 ? 3 : 4);
    body += Le16(subFormat);
    body += standardGuid
                ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14)
                : std::string(14, 'x');
    return body;
}

inline std::string Riff(std::string_view chunks, std::int64_t claimedSize = -1) {
    return "RIFF" +
           Le32(static_cast<std::uint32_t>(claimedSize < 0 ? chunks.size() + 4 : claimedSize)) +
           "WAVE" + std::string(chunks);
}

// A whole, well-formed file.
inline std::string Wav(const WavFormat& f, std::string_view samples) {
    return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", samples));
}

}  // namespace platform::test
