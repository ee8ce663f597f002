/*
 * Turns sound buffers into the bytes of a 16-bit PCM WAV file and back, byte by byte in
 * little-endian order, so the result does not depend on the host. Write goes through Encode and
 * Read through Parse, which work purely in memory. Parse walks the chunks in file order, needs the
 * format chunk before the data chunk, and returns at the first data chunk, so whatever follows it
 * is not looked at.
 */
#include "sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace artgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift; otherwise a top byte of 0x80 or more would shift into
    // the sign bit of an int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const SoundBuffer& sound) {
    const auto channels = static_cast<std::uint16_t>(std::max(sound.channels, 1));
    const auto rate = static_cast<std::uint32_t>(std::max(sound.sampleRate, 1));
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. Ten mono
    // samples give 20 data bytes and a RIFF size of 56.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : sound.samples) {
        const float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 inside int16, so full scale is written as 32767 or -32767. 0.5
        // becomes 16383.5, is rounded to 16384, and Parse reads that back as exactly 0.5. NaN and
        // infinity were already turned into silence above.
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool WavFile::Write(const std::string& path, const SoundBuffer& sound, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(sound);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<SoundBuffer> WavFile::Parse(std::span<const std::uint8_t> b, std::string& error) {
    if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<SoundBuffer> format;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Get32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap,
        // whatever size the file claims.
        if (size > b.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagIs(b, at, "fmt ")) {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            std::uint16_t tag = Get16(b, body);
            const std::uint16_t channels = Get16(b, body + 2);
            const std::uint32_t rate = Get32(b, body + 4);
            const std::uint16_t bits = Get16(b, body + 14);
            // The sub-format sits at bytes 24 and 25 of the chunk, hence the 26. A shorter
            // extensible chunk keeps its tag and is refused just below.
            if (tag == 0xfffe && size >= 26) {
                tag = Get16(b, body + 24);  // the sub-format's first two bytes name PCM
            }
            if (tag != 1 || bits != 16) {
                error = "not 16-bit PCM";
                return std::nullopt;
            }
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
                error = "implausible channel count or sample rate";
                return std::nullopt;
            }
            format = SoundBuffer{static_cast<int>(rate), static_cast<int>(channels), {}};
        } else if (TagIs(b, at, "data")) {
            if (!format) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * 2;
            // An incomplete last frame is dropped: 7 bytes of stereo make one frame of 4 bytes,
            // and the other 3 are ignored.
            const std::size_t frames = size / frameBytes;
            format->samples.resize(frames * static_cast<std::size_t>(format->channels));
            for (std::size_t i = 0; i < format->samples.size(); ++i) {
                const auto v = static_cast<std::int16_t>(Get16(b, body + i * 2));
                format->samples[i] = static_cast<float>(v) / 32768.0f;
            }
            return format;
        }
        // Chunks start on even offsets, so a 5-byte chunk advances by 6. If that passes the end,
        // the loop simply stops.
        at = body + size + (size & 1u);
    }
    error = format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<SoundBuffer> WavFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

}  // namespace artgen
