#include "effects/PostEffectShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/render/ScreenDraw.h"

namespace game {
namespace {

using platform::BlendMode;
using platform::Color;
using platform::ScreenDraw;
using platform::TextureId;

constexpr int kMaskSlot = 0;
constexpr int kGlowSlot = 1;
constexpr int kGlowSize = 128;
constexpr int kMaskReadSlot = 2;  // the mask target read back
constexpr int kGlowAddSlot = 3;   // what the glow adds to each screen pixel
constexpr int kReadSlot = 4;      // the picture read back
constexpr int kOutSlot = 5;       // the finished picture, drawn as one copy
constexpr Color kGlowTint{1.0f, 0.93f, 0.8f, 1.0f};

float GlowAlpha(float center) {
    return 0.35f * center;
}

std::uint8_t GlowLevel(int x, int y) {
    const float c = (kGlowSize - 1) * 0.5f;
    const float d = std::hypot(x - c, y - c) / c;
    const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(t * t * 255.0f);
}

int Byte(float unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// What the stretched glow adds to every screen pixel, as the additive copy would.
void BuildGlowAdd(platform::Image& add, float center) {
    const int alpha = Byte(GlowAlpha(center));
    const int tint[3] = {Byte(kGlowTint.r), Byte(kGlowTint.g), Byte(kGlowTint.b)};
    for (int y = 0; y < add.Height(); ++y) {
        const int gy = y * kGlowSize / add.Height();
        for (int x = 0; x < add.Width(); ++x) {
            const int a = (GlowLevel(x * kGlowSize / add.Width(), gy) * alpha + 127) / 255;
            const auto part = [&](int c) {
                return static_cast<std::uint8_t>((tint[c] * a + 127) / 255);
            };
            add.Set(x, y, {part(0), part(1), part(2), 255});
        }
    }
}

// Mask, overall light and glow in one pass over the read-back picture: full-screen
// multiplied and additive copies are slow on the software renderer. `mask` is the mask
// target or none; false (nothing drawn, destination current) when the device cannot.
bool Filter(const platform::ShaderInput& in, TextureId mask, std::uint64_t maskKey, float light,
            float center) {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    const TextureId out = in.resources.Texture(r, kOutSlot, screen.width, screen.height);
    platform::Image& read = in.resources.Picture(kReadSlot);
    bool ok = out != platform::kNoTexture && r.ReadPixels(in.source, read);
    platform::Image& maskPixels = in.resources.Picture(kMaskReadSlot);
    if (ok && mask != platform::kNoTexture && in.resources.Key(kMaskReadSlot) != maskKey) {
        ok = r.ReadPixels(mask, maskPixels);
        in.resources.Key(kMaskReadSlot) = ok ? maskKey : 0;
    }
    r.SetTarget(in.destination);
    const auto fits = [&](const platform::Image& p) {
        return p.Width() == screen.width && p.Height() == screen.height;
    };
    if (!ok || !fits(read) || (mask != platform::kNoTexture && !fits(maskPixels)))
        return false;
    platform::Image& glow = in.resources.Picture(kGlowAddSlot);
    const std::uint64_t glowKey = std::uint64_t{std::bit_cast<std::uint32_t>(center)} + 1;
    if (center > 0.0f && (!fits(glow) || in.resources.Key(kGlowAddSlot) != glowKey)) {
        if (!fits(glow))
            glow = platform::Image(screen.width, screen.height);
        BuildGlowAdd(glow, center);
        in.resources.Key(kGlowAddSlot) = glowKey;
    }
    platform::Image& done = in.resources.Picture(kOutSlot);
    if (!fits(done))
        return false;
    const int lightLevel = Byte(0.6f * light);
    const std::uint8_t* src = read.Bytes().data();
    const std::uint8_t* m = mask != platform::kNoTexture ? maskPixels.Bytes().data() : nullptr;
    const std::uint8_t* g = center > 0.0f ? glow.Bytes().data() : nullptr;
    std::uint8_t* dst = done.MutableBytes().data();
    const std::size_t bytes = read.Bytes().size();
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int v = src[i + c];
            int sum = m != nullptr ? (v * m[i + c] + 127) / 255 : v;
            sum += (v * lightLevel + 127) / 255;
            if (g != nullptr)
                sum += g[i + c];
            dst[i + c] = static_cast<std::uint8_t>(std::min(sum, 255));
        }
        dst[i + 3] = 255;
    }
    if (!r.UpdateTexture(out, done))
        return false;
    ScreenDraw::Copy(r, out);
    return true;
}

float Clamped(const platform::Material& m, std::string_view name, float high) {
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0.0f;
}

// (1 - k) + k * pattern, times the moire: drawn into a target of the screen's size.
void BuildMask(const platform::ShaderInput& in, TextureId mask, float k, TextureId crt,
               TextureId moire) {
    platform::Renderer& r = in.renderer;
    r.SetTarget(mask);
    const auto size = [&r](TextureId t) { return r.QueryTexture(t); };
    const bool hasCrt = crt != platform::kNoTexture && size(crt).width > 0;
    const float base = hasCrt ? 1.0f - k : 1.0f;
    r.Clear({base, base, base, 1});
    if (hasCrt && k > 0.0f)
        ScreenDraw::Tile(r, crt, static_cast<float>(size(crt).width),
                         static_cast<float>(size(crt).height), 0, 0, {k, k, k, 1},
                         BlendMode::Additive);
    if (moire != platform::kNoTexture && size(moire).width > 0)
        ScreenDraw::Tile(r, moire, static_cast<float>(size(moire).width),
                         static_cast<float>(size(moire).height), 0, 0, Color::White(),
                         BlendMode::Multiply);
}

TextureId Glow(const platform::ShaderInput& in) {
    const TextureId glow = in.resources.Texture(in.renderer, kGlowSlot, kGlowSize, kGlowSize);
    if (glow == platform::kNoTexture || in.resources.Key(kGlowSlot) != 0)
        return glow;
    platform::Image& picture = in.resources.Picture(kGlowSlot);
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x)
            picture.Set(x, y, {255, 255, 255, GlowLevel(x, y)});
    if (in.renderer.UpdateTexture(glow, picture))
        in.resources.Key(kGlowSlot) = 1;
    return glow;
}

}  // namespace

void PostEffectShader::Render(const platform::ShaderInput& in) const {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    const float k = Clamped(in.material, kScale, 2.0f) * 0.5f;
    const TextureId crt = in.material.GetTexture(kCrtTex);
    const TextureId moire = in.material.GetTexture(kMoireTex);
    const bool masked = (k > 0.0f && crt != platform::kNoTexture) || moire != platform::kNoTexture;
    const bool lit = in.material.GetFloat(kIsLight) >= 0.5f;
    const float light = lit ? Clamped(in.material, kOverallLight, 1.0f) : 0.0f;
    const float center = lit ? Clamped(in.material, kCenterLightScale, 1.0f) : 0.0f;
    TextureId mask = platform::kNoTexture;
    std::uint64_t key = 0;
    if (masked) {
        mask = in.resources.Target(r, kMaskSlot, screen.width, screen.height);
        key = (std::uint64_t{std::bit_cast<std::uint32_t>(k)} << 40) ^ (std::uint64_t{crt} << 20) ^
              moire ^ 1u;
        if (mask != platform::kNoTexture && in.resources.Key(kMaskSlot) != key) {
            BuildMask(in, mask, k, crt, moire);
            in.resources.Key(kMaskSlot) = key;
        }
        r.SetTarget(in.destination);
    }
    if ((mask != platform::kNoTexture || light > 0.0f || center > 0.0f) &&
        Filter(in, mask, key, light, center))
        return;
    // Where the picture cannot be read back: the same from blend modes.
    if (masked) {
        ScreenDraw::Copy(r, in.source);
        if (mask != platform::kNoTexture) {
            platform::QuadDraw q;
            q.texture = mask;
            q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
            q.blend = BlendMode::Multiply;
            r.DrawQuad(q);
        }
    } else {
        ScreenDraw::Copy(r, in.source);
    }
    if (light > 0.0f)
        ScreenDraw::Shifted(r, in.source, 0, {0.6f * light, 0.6f * light, 0.6f * light, 1},
                            BlendMode::Additive);
    if (center > 0.0f) {
        platform::QuadDraw q;
        q.texture = Glow(in);
        q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        q.color = {kGlowTint.r, kGlowTint.g, kGlowTint.b, GlowAlpha(center)};
        q.blend = BlendMode::Additive;
        r.DrawQuad(q);
    }
}

}  // namespace game
