#pragma once
// A colour with straight (not premultiplied) alpha, channels 0..1, in sRGB as stored in PNG.

#include <algorithm>
#include <cstdint>

namespace artgen {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // 0xRRGGBB, opaque.
    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    // Linear blend from a (t = 0) to b (t = 1), alpha included; t is clamped.
    static Rgba Mix(Rgba a, Rgba b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards black (amount > 0) or white (amount < 0), alpha kept.
    Rgba Darker(float amount) const {
        return amount >= 0.0f ? Mix(*this, Rgba{0, 0, 0, a}, amount)
                              : Mix(*this, Rgba{1, 1, 1, a}, -amount);
    }
    Rgba Lighter(float amount) const { return Darker(-amount); }
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

}  // namespace artgen
