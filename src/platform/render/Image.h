#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top down (as image files and
// screens store them), not premultiplied. What the asset loader decodes, what text is
// rasterised into, what a renderer reads back for a screenshot.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    // Channels in [0, 1] are rounded to the nearest step; values outside are clamped.
    static Rgba8 From(Color c);
};

class Image {
public:
    Image() = default;
    // A width x height picture filled with one colour. A negative size gives an empty image.
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixel access; (0, 0) is the top-left pixel. Out-of-range reads give transparent
    // black and out-of-range writes are ignored, so drawing code may run over the edge.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);
    // Fills a rectangle given in pixels from the top-left, clipped to the picture.
    void Fill(int x, int y, int width, int height, Rgba8 pixel);

    // Width * height * 4 bytes, row after row.
    std::span<const std::uint8_t> Bytes() const { return pixels_; }
    std::span<std::uint8_t> MutableBytes() { return pixels_; }
    std::size_t Pitch() const { return static_cast<std::size_t>(width_) * 4; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
