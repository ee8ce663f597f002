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
    const float c = (kGlowSize - 1) * 0.5f;
    for (int y = 0; y < kGlowSize; ++y) {
        for (int x = 0; x < kGlowSize; ++x) {
            const float d = std::hypot(x - c, y - c) / c;
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            picture.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(t * t * 255.0f)});
        }
    }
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
    if (masked) {
        const TextureId mask = in.resources.Target(r, kMaskSlot, screen.width, screen.height);
        const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(k)} << 40) ^
                                  (std::uint64_t{crt} << 20) ^ moire ^ 1u;
        if (mask != platform::kNoTexture && in.resources.Key(kMaskSlot) != key) {
            BuildMask(in, mask, k, crt, moire);
            in.resources.Key(kMaskSlot) = key;
        }
        r.SetTarget(in.destination);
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
    if (in.material.GetFloat(kIsLight) < 0.5f)
        return;
    if (const float light = Clamped(in.material, kOverallLight, 1.0f); light > 0.0f)
        ScreenDraw::Shifted(r, in.source, 0, {0.6f * light, 0.6f * light, 0.6f * light, 1},
                            BlendMode::Additive);
    if (const float center = Clamped(in.material, kCenterLightScale, 1.0f); center > 0.0f) {
        platform::QuadDraw q;
        q.texture = Glow(in);
        q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        q.color = {1.0f, 0.93f, 0.8f, 0.35f * center};
        q.blend = BlendMode::Additive;
        r.DrawQuad(q);
    }
}

}  // namespace game
