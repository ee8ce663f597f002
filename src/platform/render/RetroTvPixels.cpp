#include "platform/render/RetroTvPixels.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint8_t Add(int a, int b) {
    return static_cast<std::uint8_t>(std::min(a + b, 255));
}

}  // namespace

void RetroTvPixels::Warp(std::vector<std::uint32_t>& lookup, int width, int height,
                         float curvature) {
    lookup.clear();
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return;
    lookup.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float s = 0.12f * std::clamp(std::isfinite(curvature) ? curvature : 0.0f, 0.0f, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Screen point q = p * (1 - s |p|^2) in -1..1 coordinates; solve for the picture
            // point p along the same ray (r - s r^3 rises for every r the screen reaches).
            const float qx = 2.0f * (x + 0.5f) / w - 1.0f, qy = 2.0f * (y + 0.5f) / h - 1.0f;
            const float rq = std::sqrt(qx * qx + qy * qy);
            float r = rq;
            for (int i = 0; i < 4 && s > 0.0f; ++i)
                r -= (r - s * r * r * r - rq) / (1.0f - 3.0f * s * r * r);
            const float k = rq > 0.0f ? r / rq : 1.0f;
            const float u = (qx * k + 1.0f) * 0.5f, v = (qy * k + 1.0f) * 0.5f;
            std::uint32_t& entry = lookup[static_cast<std::size_t>(y) * width + x];
            if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) {
                entry = kOutside;
                continue;
            }
            const auto sx =
                static_cast<std::uint32_t>(std::min(static_cast<int>(u * w), width - 1));
            const auto sy =
                static_cast<std::uint32_t>(std::min(static_cast<int>(v * h), height - 1));
            entry = sy << 16 | sx;
        }
    }
}

void RetroTvPixels::Process(const Image& source, Image& out, int shift,
                            const std::vector<std::uint32_t>& lookup, const Image* mask,
                            const Grain& grain) {
    const int w = source.Width(), h = source.Height();
    if (out.Width() != w || out.Height() != h)
        out = Image(w, h);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const bool warped = lookup.size() == count;
    const bool masked = mask != nullptr && mask->Width() == w && mask->Height() == h;
    const bool grained = grain.tile != nullptr && grain.tile->Width() > 0 &&
                         grain.tile->Height() > 0 && grain.strength > 0;
    const int tw = grained ? grain.tile->Width() : 1, th = grained ? grain.tile->Height() : 1;
    const std::uint8_t* in = source.Bytes().data();
    const std::uint8_t* m = masked ? mask->Bytes().data() : nullptr;
    std::uint8_t* o = out.MutableBytes().data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* grainRow = nullptr;
        if (grained) {
            const int gy = ((y - grain.offsetY) % th + th) % th;
            grainRow = grain.tile->Bytes().data() + static_cast<std::size_t>(gy) * tw * 4;
        }
        int gx = grained ? ((0 - grain.offsetX) % tw + tw) % tw : 0;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            int r = 0, g = 0, b = 0;
            const std::uint32_t entry =
                warped ? lookup[i]
                       : static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x);
            if (entry != kOutside) {
                const int sx = static_cast<int>(entry & 0xFFFF), sy = static_cast<int>(entry >> 16);
                const std::size_t row = static_cast<std::size_t>(sy) * w;
                const int rx = sx + shift < w && sx + shift >= 0 ? sx + shift : sx;
                const int bx = sx - shift >= 0 && sx - shift < w ? sx - shift : sx;
                r = in[(row + rx) * 4];
                g = in[(row + sx) * 4 + 1];
                b = in[(row + bx) * 4 + 2];
            }
            if (masked) {
                // x * m / 255, rounded, without a division.
                const int level = m[i * 4];
                r = (r * level + 128 + ((r * level + 128) >> 8)) >> 8;
                g = (g * level + 128 + ((g * level + 128) >> 8)) >> 8;
                b = (b * level + 128 + ((b * level + 128) >> 8)) >> 8;
            }
            if (grained) {
                const int add = (grainRow[gx * 4] * grain.strength + 127) / 255;
                if (++gx == tw)
                    gx = 0;
                r += add;
                g += add;
                b += add;
            }
            o[i * 4] = Add(r, 0);
            o[i * 4 + 1] = Add(g, 0);
            o[i * 4 + 2] = Add(b, 0);
            o[i * 4 + 3] = 255;
        }
    }
}

}  // namespace platform
