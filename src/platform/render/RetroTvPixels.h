#pragma once
// The retro television's per-pixel work done on the processor in one pass over a read-back
// picture: the software renderer is slow at full-screen tinted additive and multiplied
// copies, so the channel split, the tube's bulge, the scan-line/vignette mask and the
// grain are gathered into one loop instead of five full-screen draws.
//
// The tube is a lookup: for every screen pixel, which picture pixel it shows (or black
// outside the glass). It is made once per size and curvature (Warp) and reused.

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace platform {

class RetroTvPixels {
public:
    // Marks a screen pixel outside the tube (drawn black).
    static constexpr std::uint32_t kOutside = 0xFFFFFFFFu;

    // Fills `lookup` with width * height entries, row by row from the top: (y << 16) | x of
    // the picture pixel each screen pixel shows. Curvature 0..1 bows the edges outwards
    // (the corners go in by 0.12 * curvature of the half-size); 0 is the identity.
    // Sizes of 0 or above 65535 leave it empty.
    static void Warp(std::vector<std::uint32_t>& lookup, int width, int height, float curvature);

    struct Grain {
        const Image* tile = nullptr;   // grey levels, repeated over the screen; null for none
        int offsetX = 0, offsetY = 0;  // where the tile starts, in screen pixels
        int strength = 0;              // 0..255: level * strength / 255 is added
    };

    // Writes the filtered `source` into `out` (same size; `out` is resized if not): red comes
    // from `shift` pixels to the right, blue from `shift` to the left (a strip the shift
    // would leave empty keeps its own pixel), through `lookup` (from Warp, same size; when
    // it does not fit the picture is not warped), times `mask` when it has the same size,
    // plus grain. Every pixel comes out opaque. `split`, when given, is a picture the vector
    // loop may keep the channel split in before the tube gathers from it (one read a pixel
    // instead of three); the caller keeps it, so it is made once.
    static void Process(const Image& source, Image& out, int shift,
                        const std::vector<std::uint32_t>& lookup, const Image* mask,
                        const Grain& grain, Image* split = nullptr);

    // The tube's hand-written vector loop (AVX2) where the processor has it, else the plain
    // loop: the same pixels either way. Off holds one against the other in tests and
    // benchmarks.
    static void UseVectors(bool on);
};

}  // namespace platform
