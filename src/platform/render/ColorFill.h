#pragma once
// A rectangle of one colour blended over a picture as SDL's software renderer blends a
// filled rectangle with alpha, bit for bit: each byte becomes the colour's byte times its
// alpha over 255, plus the picture's byte times (255 - alpha) over 255, each product
// rounded down. SDL does it a pixel at a time through its general fill; a screen-sized
// dimming panel is then most of a menu frame. Here every byte alike, in a loop the
// compiler vectorises (built for plain x86-64 and for AVX2).

#include <cstddef>
#include <cstdint>

namespace platform {

class ColorFill {
public:
    // Blends `height` rows of `width` pixels at `rows` (pitch in bytes) with the colour
    // (r, g, b) at alpha `a`. The pixels are ARGB8888 (their alpha blended too, toward
    // `a`) or, with `targetAlpha` false, XRGB8888 (their top byte written 0, as SDL does).
    static void BlendRows(std::uint8_t* rows, std::size_t pitch, int width, int height,
                          std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                          bool targetAlpha);
};

}  // namespace platform
