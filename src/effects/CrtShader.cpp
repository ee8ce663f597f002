#include "effects/CrtShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/render/CpuClones.h"
#include "platform/render/ScreenDraw.h"

namespace game {
namespace {
constexpr int kMaskSlot = 0;        // the mask as a texture (key 1 once uploaded)
constexpr int kMaskPixelsSlot = 1;  // the mask's pixels, made when the size changes
constexpr int kGlow = 36;           // the picture added again at 0.14, out of 255

std::uint16_t Div255(std::uint16_t x) {
    // x / 255 for any x below 65535, in sixteen bits (so the loops vectorise).
    return static_cast<std::uint16_t>((x + 1 + (x >> 8)) >> 8);
}

std::uint8_t Lit(std::uint16_t value, std::uint16_t mask) {
    // value * mask / 255 + value * kGlow / 255, each rounded as the blend modes do.
    const auto sum =
        static_cast<std::uint16_t>(Div255(static_cast<std::uint16_t>(value * mask + 127)) +
                                   Div255(static_cast<std::uint16_t>(value * kGlow + 127)));
    return static_cast<std::uint8_t>(sum < 255 ? sum : 255);
}

// `bytes` bytes of the picture lit through the mask, alpha made opaque.
CATRUN_CPU_CLONES
void LightBytes(std::uint8_t* __restrict p, const std::uint8_t* __restrict m, std::size_t bytes) {
    // Every byte alike (the compiler vectorises it), then alpha made opaque a word at a time
    // (byte stores four apart do not vectorise).
    for (std::size_t i = 0; i < bytes; ++i)
        p[i] = Lit(p[i], m[i]);
    std::uint32_t* __restrict words = reinterpret_cast<std::uint32_t*>(p);
    for (std::size_t i = 0; i < bytes / 4; ++i)
        words[i] |= 0xFF000000u;
}

// The grille, row gaps and corners: one colour per screen pixel.
void BuildMask(platform::Image& m) {
    const int width = m.Width(), height = m.Height();
    const float cx = width * 0.5f, cy = height * 0.5f;
    const float reach = std::hypot(cx, cy);
    for (int y = 0; y < height; ++y) {
        const float row = y % 2 == 1 ? 0.78f : 1.0f;
        for (int x = 0; x < width; ++x) {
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
}

// The mask picture for this size, made when the size changes.
const platform::Image& MaskPicture(platform::ShaderResources& resources, int width, int height) {
    platform::Image& m = resources.Picture(kMaskPixelsSlot);
    if (m.Width() != width || m.Height() != height) {
        m = platform::Image(width, height);
        BuildMask(m);
    }
    return m;
}
}  // namespace

void CrtShader::Render(const platform::ShaderInput& in) const {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    platform::TextureId picture = in.material.GetTexture(platform::Material::kMainTexture);
    if (picture == platform::kNoTexture)
        picture = in.source;
    if (picture == in.source && r.CheapReadBack() && RenderByPixels(in))
        return;
    const platform::TextureId mask =
        in.resources.Texture(r, kMaskSlot, screen.width, screen.height);
    if (mask == platform::kNoTexture) {
        platform::ScreenDraw::Copy(r, picture);
        return;
    }
    if (in.resources.Key(kMaskSlot) == 0 &&
        r.UpdateTexture(mask, MaskPicture(in.resources, screen.width, screen.height)))
        in.resources.Key(kMaskSlot) = 1;
    platform::ScreenDraw::Copy(r, picture);
    platform::QuadDraw q;
    q.texture = mask;
    q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    q.blend = platform::BlendMode::Multiply;
    r.DrawQuad(q);
    platform::ScreenDraw::Shifted(r, picture, 0, {0.14f, 0.14f, 0.14f, 1},
                                  platform::BlendMode::Additive);
}

bool CrtShader::PrepareRows(const platform::PixelInput& in) const {
    const platform::TextureId main = in.material.GetTexture(platform::Material::kMainTexture);
    if (main != platform::kNoTexture && main != in.source)
        return false;  // another picture than the one given
    MaskPicture(in.resources, in.picture.Width(), in.picture.Height());
    return true;
}

void CrtShader::ProcessRows(const platform::PixelInput& in, int firstRow, int endRow) const {
    const platform::Image& mask =
        MaskPicture(in.resources, in.picture.Width(), in.picture.Height());
    const int height = in.picture.Height();
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    const std::size_t rowBytes = static_cast<std::size_t>(in.picture.Width()) * 4;
    const std::size_t start = static_cast<std::size_t>(firstRow) * rowBytes;
    const std::uint8_t* __restrict m = mask.Bytes().data() + start;
    std::uint8_t* __restrict p = in.picture.MutableBytes().data() + start;
    LightBytes(p, m, static_cast<std::size_t>(endRow - firstRow) * rowBytes);
}

}  // namespace game
