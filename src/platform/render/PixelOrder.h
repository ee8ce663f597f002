#pragma once
// How a render target keeps its pixels next to the RGBA bytes of an Image: read back as
// they are (a plain copy on the software renderer), a picture is turned into RGBA and back
// where it is walked anyway, a band of rows at a time while the band is in cache, instead
// of in two more walks over the whole picture.

#include <cstddef>
#include <cstdint>

#include "platform/render/Image.h"

namespace platform {

class PixelOrder {
public:
    // RGBA bytes already: nothing to do.
    PixelOrder() = default;
    // ARGB8888 words (red and blue swapped on a little-endian machine); `alpha` is or-ed
    // into every pixel on the way to RGBA: 0xFF000000 for XRGB8888, whose top byte means
    // nothing.
    static PixelOrder SwappedRedAndBlue(std::uint32_t alpha) { return PixelOrder(true, alpha); }

    // One pixel between RGBA bytes and ARGB8888 words: red and blue trade places (the same
    // turn both ways on a little-endian machine).
    static constexpr std::uint32_t SwapRedAndBlue(std::uint32_t w) {
        return (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
    }

    // The same turn from one buffer into another, row by row (each `width` pixels, rows
    // `inPitch` and `outPitch` bytes apart), with `alpha` or-ed into every word: pictures on
    // their way into textures of ARGB8888 or XRGB8888 words.
    static void SwapRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                         std::size_t outPitch, int width, int height, std::uint32_t alpha = 0);

    bool IsRgba() const { return !swapped_; }
    // Rows [firstRow, endRow) (clamped to the picture) from the target's order to RGBA,
    // and back.
    void ToRgba(Image& picture, int firstRow, int endRow) const;
    void ToTarget(Image& picture, int firstRow, int endRow) const;

private:
    PixelOrder(bool swapped, std::uint32_t alpha) : swapped_(swapped), alpha_(alpha) {}
    void Swap(Image& picture, int firstRow, int endRow, std::uint32_t alpha) const;

    bool swapped_ = false;
    std::uint32_t alpha_ = 0;
};

}  // namespace platform
