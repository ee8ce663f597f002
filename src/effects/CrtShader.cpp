#include "effects/CrtShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/render/ScreenDraw.h"

namespace game {
namespace {
constexpr int kMaskSlot = 0;
constexpr int kReadSlot = 1;  // the picture read back
constexpr int kOutSlot = 2;   // the finished picture, drawn as one copy
constexpr int kGlow = 36;     // the picture added again at 0.14, out of 255

std::uint8_t Lit(int value, int mask) {
    // value * mask / 255 + value * kGlow / 255, each rounded as the blend modes do.
    return static_cast<std::uint8_t>(
        std::min(255, (value * mask + 127) / 255 + (value * kGlow + 127) / 255));
}

// Mask and glow in one pass over the read-back picture: a multiplied and an additive
// full-screen copy are slow on the software renderer. False when the device cannot.
bool Filter(const platform::ShaderInput& in, platform::TextureId picture,
            const platform::Image& mask) {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    const platform::TextureId out = in.resources.Texture(r, kOutSlot, screen.width, screen.height);
    platform::Image& read = in.resources.Picture(kReadSlot);
    const bool ok = out != platform::kNoTexture && r.ReadPixels(picture, read);
    r.SetTarget(in.destination);
    if (!ok || read.Width() != mask.Width() || read.Height() != mask.Height())
        return false;
    platform::Image& done = in.resources.Picture(kOutSlot);
    const std::span<const std::uint8_t> src = read.Bytes(), m = mask.Bytes();
    const std::span<std::uint8_t> dst = done.MutableBytes();
    if (dst.size() != src.size())
        return false;
    for (std::size_t i = 0; i + 3 < src.size(); i += 4) {
        dst[i] = Lit(src[i], m[i]);
        dst[i + 1] = Lit(src[i + 1], m[i + 1]);
        dst[i + 2] = Lit(src[i + 2], m[i + 2]);
        dst[i + 3] = 255;
    }
    if (!r.UpdateTexture(out, done))
        return false;
    platform::ScreenDraw::Copy(r, out);
    return true;
}
}  // namespace

void CrtShader::Render(const platform::ShaderInput& in) const {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    platform::TextureId picture = in.material.GetTexture(platform::Material::kMainTexture);
    if (picture == platform::kNoTexture)
        picture = in.source;
    const platform::TextureId mask =
        in.resources.Texture(r, kMaskSlot, screen.width, screen.height);
    if (mask == platform::kNoTexture) {
        platform::ScreenDraw::Copy(r, picture);
        return;
    }
    if (in.resources.Key(kMaskSlot) == 0) {
        platform::Image& m = in.resources.Picture(kMaskSlot);
        const float cx = screen.width * 0.5f, cy = screen.height * 0.5f;
        const float reach = std::hypot(cx, cy);
        for (int y = 0; y < screen.height; ++y) {
            const float row = y % 2 == 1 ? 0.78f : 1.0f;
            for (int x = 0; x < screen.width; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / reach;
                const float t = std::clamp((d - 0.55f) / 0.45f, 0.0f, 1.0f);
                const float shade = row * (1.0f - 0.35f * t * t);
                float rgb[3] = {0.86f, 0.86f, 0.86f};
                rgb[x % 3] = 1.0f;
                m.Set(x, y,
                      {static_cast<std::uint8_t>(std::lround(255 * shade * rgb[0])),
                       static_cast<std::uint8_t>(std::lround(255 * shade * rgb[1])),
                       static_cast<std::uint8_t>(std::lround(255 * shade * rgb[2])), 255});
            }
        }
        if (r.UpdateTexture(mask, m))
            in.resources.Key(kMaskSlot) = 1;
    }
    if (Filter(in, picture, in.resources.Picture(kMaskSlot)))
        return;
    platform::ScreenDraw::Copy(r, picture);
    platform::QuadDraw q;
    q.texture = mask;
    q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    q.blend = platform::BlendMode::Multiply;
    r.DrawQuad(q);
    platform::ScreenDraw::Shifted(r, picture, 0, {0.14f, 0.14f, 0.14f, 1},
                                  platform::BlendMode::Additive);
}

}  // namespace game
