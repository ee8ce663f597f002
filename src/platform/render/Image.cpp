#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// The nearest byte, halves up: std::lround of the float product, without its library call
// (every drawn quad converts its colour). The sum is exact in double, and truncating a
// positive value is rounding it down.
std::uint8_t ToByte(float v) {
    if (!(v > 0.0f))  // also NaN
        return 0;
    const float scaled = std::min(v, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}
}  // namespace

Rgba8 Rgba8::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::Set(int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    pixels_[i] = p.r;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
}

void Image::Fill(int x, int y, int width, int height, Rgba8 p) {
    // 64-bit sums: a huge size from a caller must clip, not overflow.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, width_));
    const int y1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, height_));
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col)
            Set(col, row, p);
    }
}

}  // namespace platform
