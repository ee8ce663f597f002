#pragma once
// Reading and writing WAV files of 16-bit PCM. Reading is defensive: every size and offset
// in the file is checked against the bytes there, unknown chunks are skipped, and anything
// but 16-bit PCM (format 1, or the extensible format carrying PCM) is refused with a reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "sound/SoundBuffer.h"

namespace artgen {

class WavFile {
public:
    // The file's bytes for the sound, samples clamped to -1..1 and rounded to 16 bits.
    static std::vector<std::uint8_t> Encode(const SoundBuffer& sound);
    // Writes Encode(sound) to path; false with the reason when it cannot.
    static bool Write(const std::string& path, const SoundBuffer& sound, std::string& error);
    // Parses WAV bytes; nothing, with the reason in `error`, when they are not a sound we
    // read. Trailing bytes and an odd-sized last chunk without its pad byte are accepted.
    static std::optional<SoundBuffer> Parse(std::span<const std::uint8_t> bytes,
                                            std::string& error);
    // Reads and parses a file.
    static std::optional<SoundBuffer> Read(const std::string& path, std::string& error);
};

}  // namespace artgen
