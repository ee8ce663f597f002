/*
 * Turns the bytes of a RIFF/WAVE file into a clip of 16-bit samples. The three-argument Decode
 * walks the chunks and only notes where the fmt and data bodies lie, so their order does not
 * matter. ReadFormat then checks the fmt fields, which must happen before the data are touched
 * because the frame count and sample offsets are computed from them. The samples reach the clip as
 * a view into the caller's bytes, as one block copy, or one by one through DecodeSample.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The tail every standard extensible sub-format GUID shares; its first two bytes are the
// plain format tag.
constexpr std::array<std::uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Assembles the value low byte first, so it works on any host and at odd offsets: 0x44 0xAC gives
// 0xAC44, or 44100. Nothing is checked here; the caller must know that both bytes exist.
std::uint16_t U16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) |
                                      (std::to_integer<unsigned>(b[at + 1]) << 8));
}

std::uint32_t U32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) |
           (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// The array has five elements because a four-letter literal carries a terminating zero, which is
// not compared.
bool IsTag(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The chunk tag as printable text: it goes into a log line.
std::string TagText(std::span<const std::byte> b, std::size_t at) {
    std::string tag(4, '?');
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = std::to_integer<unsigned char>(b[at + i]);
        if (c >= 0x20 && c <= 0x7E)
            tag[i] = static_cast<char>(c);
    }
    return tag;
}

// Once ReadFormat has returned an empty text, tag is plain PCM or float, never extensible, and
// blockAlign is at least 1, so Decode can divide by it.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Reads the fmt chunk's body; an error text when it cannot be used.
std::string ReadFormat(std::span<const std::byte> body, Format& f) {
    if (body.size() < 16)
        return "fmt chunk is too short";
    f.tag = U16(body, 0);
    f.channels = U16(body, 2);
    f.rate = U32(body, 4);
    f.blockAlign = U16(body, 12);
    f.bits = U16(body, 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID fills bytes 24 to 39. Its first two bytes replace the tag below, so
        // the later checks and DecodeSample deal with plain tags only.
        if (body.size() < 40)
            return "extensible fmt chunk is too short";
        const auto guid = body.subspan(24, 16);
        for (std::size_t i = 0; i < kGuidTail.size(); ++i) {
            if (std::to_integer<std::uint8_t>(guid[2 + i]) != kGuidTail[i])
                return "unsupported sample format (unknown sub-format)";
        }
        f.tag = U16(guid, 0);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "unsupported sample format " + std::to_string(f.tag) + " (only PCM and float)";
    const bool intBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.tag == kFormatPcm && !intBits) || (f.tag == kFormatFloat && !floatBits))
        return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    if (f.channels != 1 && f.channels != 2)
        return "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo)";
    if (f.rate < static_cast<std::uint32_t>(AudioClip::kMinFrequency) ||
        f.rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency))
        return "unsupported sample rate " + std::to_string(f.rate);
    // Samples must be packed without padding, since Decode finds sample i at i times the sample
    // size. Stereo 24-bit needs 2 * 3 = 6.
    if (f.blockAlign != f.channels * (f.bits / 8))
        return "block size " + std::to_string(f.blockAlign) + " does not match the format";
    return {};
}

// Reads one sample of a format ReadFormat accepted; the whole sample must lie inside b. Wider
// integers are truncated to their top 16 bits, not rounded.
std::int16_t DecodeSample(std::span<const std::byte> b, std::size_t at, const Format& f) {
    const auto byte = [&](std::size_t i) { return std::to_integer<std::uint32_t>(b[at + i]); };
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            const std::uint32_t raw = U32(b, at);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return AudioClip::ToPcm16(v);
        }
        const std::uint64_t raw = U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return AudioClip::ToPcm16(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(byte(0)) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(U16(b, at));
        case 24:
            return static_cast<std::int16_t>(U16(b, at + 1));  // the upper two bytes
        default:
            // Only 32-bit integers get here; bytes 2 and 3 are the upper half.
            return static_cast<std::int16_t>(U16(b, at + 2));
    }
}

}  // namespace

WavDecodeResult WavDecoder::Decode(std::span<const std::byte> bytes, std::string clipName) {
    // Without a keeper the samples are always copied, so the caller may free the bytes afterwards.
    return Decode(bytes, std::move(clipName), nullptr);
}

WavDecodeResult WavDecoder::Decode(std::span<const std::byte> bytes, std::string clipName,
                                   std::shared_ptr<const void> keeper) {
    WavDecodeResult result;
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
        result.error = "not a RIFF/WAVE file";
        return result;
    }
    // The RIFF size word is ignored: the chunks are checked against the real length.
    std::optional<std::span<const std::byte>> fmt;
    std::optional<std::span<const std::byte>> data;
    bool dataCut = false;
    std::size_t at = 12;
    // The subtraction cannot wrap, because at never moves past the end. The walk stops once both
    // chunks are found, so damage behind them goes unnoticed.
    while (bytes.size() - at >= 8 && !(fmt && data)) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = bytes.size() - bodyAt;
        if (IsTag(bytes, at, "data") && !data) {
            // Only the first data chunk may overrun the file: a size of 0xFFFFFFFF with 1000 bytes
            // left gives a 1000-byte span. Any other chunk, a repeated data chunk included, fails
            // the check below.
            dataCut = size > available;
            data = bytes.subspan(bodyAt, std::min<std::size_t>(size, available));
            if (dataCut)
                break;
        } else if (size > available) {
            result.error = "chunk '" + TagText(bytes, at) + "' runs past the end of the file";
            return result;
        } else if (IsTag(bytes, at, "fmt ") && !fmt) {
            fmt = bytes.subspan(bodyAt, size);
        }
        // Chunks are padded to an even length.
        const std::size_t next = bodyAt + static_cast<std::size_t>(size) + (size & 1u);
        // An odd-sized last chunk may lack its pad byte, which puts next one past the end. That
        // ends the walk without an error.
        if (next > bytes.size())
            break;
        at = next;
    }
    if (!fmt) {
        result.error = "no fmt chunk";
        return result;
    }
    Format f;
    if (std::string why = ReadFormat(*fmt, f); !why.empty()) {
        result.error = std::move(why);
        return result;
    }
    if (!data) {
        result.error = "no data chunk";
        return result;
    }
    // Division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = data->size() / f.blockAlign;
    if (frames == 0) {
        result.error = "no samples in the data chunk";
        return result;
    }
    if (dataCut)
        result.warning =
            "data chunk is cut short; playing the " + std::to_string(frames) + " frames present";
    const std::size_t sampleBytes = f.bits / 8u;
    const bool ownLayout = f.tag == kFormatPcm && f.bits == 16 && f.blockAlign == 2u * f.channels &&
                           std::endian::native == std::endian::little;
    // The view needs a keeper to hold the memory and an address aligned for 16-bit reads. Chunk
    // bodies start at even offsets, so alignment depends on where bytes itself begins; an odd
    // start falls through to the copy.
    if (ownLayout && keeper &&
        reinterpret_cast<std::uintptr_t>(data->data()) % alignof(std::int16_t) == 0) {
        const std::span<const std::int16_t> view(
            reinterpret_cast<const std::int16_t*>(data->data()), frames * f.channels);
        result.clip = AudioClip::FromPcm16View(std::move(clipName), f.channels,
                                               static_cast<int>(f.rate), view, std::move(keeper));
        if (!result.clip)
            result.error = "cannot make a clip of this format";
        return result;
    }
    std::vector<std::int16_t> samples(frames * f.channels);
    if (ownLayout) {
        // The file's own layout (music: megabytes at start-up): one copy.
        std::memcpy(samples.data(), data->data(), samples.size() * sizeof(std::int16_t));
    } else {
        // Here i counts samples across both channels, so stereo stays interleaved.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = DecodeSample(*data, i * sampleBytes, f);
    }
    result.clip = AudioClip::FromPcm16(std::move(clipName), f.channels, static_cast<int>(f.rate),
                                       std::move(samples));
    if (!result.clip)
        result.error = "cannot make a clip of this format";
    return result;
}

}  // namespace platform
