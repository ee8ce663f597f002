#pragma once
// Reads RIFF/WAVE data from memory into an AudioClip.
//
// Accepted: integer PCM of 8 (unsigned), 16, 24 and 32 bits, IEEE float of 32 and 64 bits,
// plain or in the extensible header; mono or stereo; any rate from AudioClip::kMinFrequency
// to kMaxFrequency. Chunks may come in any order; unknown ones are skipped.
//
// The data are outside input and are never trusted: every size in a header is checked
// against the bytes actually present, and nothing is allocated from a header's word alone.
// A data chunk that claims more bytes than the file holds (a cut-off download, or writers
// that put 0xFFFFFFFF there while streaming) keeps the whole frames that are present and
// reports a warning; every other fault is an error and yields no clip.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

struct WavDecodeResult {
    AudioClipPtr clip;    // null on error
    std::string error;    // why there is no clip
    std::string warning;  // a clip was made, but the file is damaged
};

class WavDecoder {
public:
    // Decodes a whole file's bytes; the clip takes the given name. Never throws.
    static WavDecodeResult Decode(std::span<const std::byte> bytes, std::string clipName);
    // The same, but 16-bit PCM laid out as the mixer reads it is not copied: the clip points
    // into `bytes`, which `keeper` holds for as long as the clip lives (a mapped file).
    static WavDecodeResult Decode(std::span<const std::byte> bytes, std::string clipName,
                                  std::shared_ptr<const void> keeper);
};

}  // namespace platform
