#pragma once
// Copying a picture with a colour multiplied in: each byte of a 32-bit pixel times its
// channel's factor over 255, rounded down, which is what SDL's software renderer does to a
// picture copied with a colour modulation, bit for bit. Here in 16-bit vector lanes, four or
// eight pixels a step, where SDL's general blitter takes a pixel at a time.

#include <cstddef>
#include <cstdint>

namespace platform {

class PixelTint {
public:
    // Factors per byte in memory order (for ARGB8888 / XRGB8888 words on a little-endian
    // machine: blue, green, red, alpha).
    struct Factors {
        std::uint8_t byte[4] = {255, 255, 255, 255};
    };

    // `height` rows of `width` pixels from `in` to `out` (pitches in bytes; the two may not
    // overlap).
    static void CopyRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                         std::size_t outPitch, int width, int height, Factors factors);

    // The same tint on a picture with alpha (ARGB8888 in, with `factors` on its bytes; the
    // alpha factor fades it), blended over `out` as SDL blends it: the tinted colour
    // times its alpha, plus the target times the rest, each product over 255 rounded down.
    // `out` is ARGB8888 (its alpha blended too) or, with `targetAlpha` false, XRGB8888 (its
    // top byte written 0, as SDL does).
    static void BlendRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                          std::size_t outPitch, int width, int height, Factors factors,
                          bool targetAlpha);

    // An untinted picture with alpha (ARGB8888) blended over `out` (ARGB8888 or XRGB8888,
    // every byte written alike) as SDL's software blitter blends one 32-bit picture over
    // another: each byte as (src * a >> 8) + (dst * (255 - a) >> 8), the alpha byte's source
    // taken times 255; a pixel of alpha 0 leaves the target, one of alpha 255 replaces it.
    static void BlendPlainRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                               std::size_t outPitch, int width, int height);

    // Whether the loops take eight pixels a step where the processor has 256-bit lanes (on
    // there by default; the same pixels): tests turn it off to check the four-pixel loops.
    // Returns the setting before. Main thread only.
    static bool UseWideLanes(bool on);

    // x * factor / 255 rounded down, exact for every pair of bytes.
    static constexpr std::uint8_t Scale(std::uint8_t x, std::uint8_t factor) {
        const unsigned v = unsigned{x} * factor;
        return static_cast<std::uint8_t>((v + 1u + (v >> 8)) >> 8);
    }
};

}  // namespace platform
