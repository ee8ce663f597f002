/*
 * Draws the picture dimmed by a mask, then adds back some of the picture and a warm central glow.
 * Read turns the material into a limited Look that both drawing paths share. Where reading back is
 * cheap, Render tries the pixel path: PrepareRows makes the mask and glow images, then ProcessRows
 * combines them in one loop. Otherwise Render layers blended quads. Masks, glows and their keys
 * live in the shader resources, so they are remade only when a key or size calls for it.
 */
#include "effects/PostEffectShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/render/CpuClones.h"
#include "platform/render/ScreenDraw.h"

namespace game {
namespace {

using platform::BlendMode;
using platform::Color;
using platform::ScreenDraw;
using platform::TextureId;

// The mask's render target; its key is the MaskKey it was last drawn for.
constexpr int kMaskSlot = 0;
// The glow texture and the pixels uploaded to it; key 1 once the upload has succeeded.
constexpr int kGlowSlot = 1;
constexpr int kGlowSize = 128;
constexpr int kMaskReadSlot = 2;  // the mask target read back (key 1 while it is current)
constexpr int kGlowAddSlot = 3;   // what the glow adds to each screen pixel
constexpr Color kGlowTint{1.0f, 0.93f, 0.8f, 1.0f};

// Shared by the quad and the pixel loop, so both give the glow the same strength.
float GlowAlpha(float center) {
    return 0.35f * center;
}

// Squared falloff from the centre. The distance is 1 at the middle of each edge and more in the
// corners, where the clamp gives 0. At (63, 63) t is about 0.989, giving 249; at t = 0.5 the
// result is 63.75, cut to 63.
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
    // Follows the blend in bytes: the level is scaled by the strength, then by each tint channel.
    // With center 1 the strength is 89, so level 249 gives a = 87 and adds 87 red, 81 green and 70
    // blue.
    const int alpha = Byte(GlowAlpha(center));
    const int tint[3] = {Byte(kGlowTint.r), Byte(kGlowTint.g), Byte(kGlowTint.b)};
    for (int y = 0; y < add.Height(); ++y) {
        // Picks the nearest glow row by whole-number scaling: on 1080 rows, row 540 reads 64 and
        // the last row reads 127, so the index stays below kGlowSize.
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

float Clamped(const platform::Material& m, std::string_view name, float high) {
    // A property that was never set reads 0, which switches its term off.
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0.0f;
}

// Each channel: v * mask + v * light + glow, each product rounded as the blend modes do.
// One loop per combination over every byte alike, so the compiler vectorises it; alpha is
// made opaque after. A light of 0 adds (127 + 1) >> 8 = 0, so that loop leaves it out.
template <bool kMasked, bool kLit, bool kGlowing>
void LightBytes(std::uint8_t* __restrict p, const std::uint8_t* __restrict m,
                const std::uint8_t* __restrict g, int light, std::size_t bytes) {
    // x / 255 for x below 65535 is (x + 1 + (x >> 8)) >> 8: sixteen bits suffice.
    const auto div255 = [](std::uint16_t x) {
        // The largest input here is 255 * 255 + 127 = 65152, inside the valid range. For v = 200
        // and a mask of 128, x is 25727 and the result is 100.
        return static_cast<std::uint16_t>((x + 1 + (x >> 8)) >> 8);
    };
    const auto l = static_cast<std::uint16_t>(light);
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::uint16_t v = p[i];
        // kMasked decides before m is read, so an unmasked call may pass null; kGlowing guards g
        // in the same way.
        std::uint16_t sum = kMasked ? div255(static_cast<std::uint16_t>(v * m[i] + 127)) : v;
        if constexpr (kLit)
            sum = static_cast<std::uint16_t>(sum + div255(static_cast<std::uint16_t>(v * l + 127)));
        if constexpr (kGlowing)
            sum = static_cast<std::uint16_t>(sum + g[i]);
        // The sum can pass 255 once light and glow are added, so it is capped here; a plain cast
        // would wrap bright pixels round to dark.
        p[i] = static_cast<std::uint8_t>(sum < 255 ? sum : 255);
    }
}

// Rows [firstRow, endRow) of the picture lit; `mask` and `glow` (or null) have its size.
CATRUN_CPU_CLONES
void Light(platform::Image& picture, const platform::Image* mask, int light,
           const platform::Image* glow, int firstRow, int endRow) {
    // The same byte offset serves picture, mask and glow, which is why all three must have the
    // same size. Only the rows asked for are touched.
    const std::size_t start = static_cast<std::size_t>(firstRow) * picture.Width() * 4;
    std::uint8_t* p = picture.MutableBytes().data() + start;
    const std::size_t bytes = static_cast<std::size_t>(endRow - firstRow) * picture.Width() * 4;
    const std::uint8_t* m = mask != nullptr ? mask->Bytes().data() + start : nullptr;
    const std::uint8_t* g = glow != nullptr ? glow->Bytes().data() + start : nullptr;
    // Which terms this frame has, as template arguments (called directly, so each is built
    // into this function's processor clones).
    const bool lit = light != 0;
    if (m != nullptr) {
        if (lit)
            g != nullptr ? LightBytes<true, true, true>(p, m, g, light, bytes)
                         : LightBytes<true, true, false>(p, m, g, light, bytes);
        else
            g != nullptr ? LightBytes<true, false, true>(p, m, g, light, bytes)
                         : LightBytes<true, false, false>(p, m, g, light, bytes);
    } else {
        if (lit)
            g != nullptr ? LightBytes<false, true, true>(p, m, g, light, bytes)
                         : LightBytes<false, true, false>(p, m, g, light, bytes);
        else
            g != nullptr ? LightBytes<false, false, true>(p, m, g, light, bytes)
                         : LightBytes<false, false, false>(p, m, g, light, bytes);
    }
    // Alpha opaque a word at a time (byte stores four apart do not vectorise).
    std::uint32_t* __restrict words = reinterpret_cast<std::uint32_t*>(p);
    for (std::size_t i = 0; i < bytes / 4; ++i)
        words[i] |= 0xFF000000u;
}

// (1 - k) + k * pattern, times the moire: drawn into a target of the screen's size.
void BuildMask(platform::Renderer& r, TextureId mask, float k, TextureId crt, TextureId moire) {
    // Leaves the mask as the renderer's target; Render has to set its own destination again before
    // drawing the picture.
    r.SetTarget(mask);
    const auto size = [&r](TextureId t) { return r.QueryTexture(t); };
    const bool hasCrt = crt != platform::kNoTexture && size(crt).width > 0;
    // Without a pattern the base is white, which leaves the picture unchanged when multiplied.
    // With k = 0.5 the base is 0.5: a pattern value of 255 ends at 1.0 and one of 40 at about
    // 0.58, so k sets how deep the pattern cuts.
    const float base = hasCrt ? 1.0f - k : 1.0f;
    r.Clear({base, base, base, 1});
    if (hasCrt && k > 0.0f)
        ScreenDraw::Tile(r, crt, static_cast<float>(size(crt).width),
                         static_cast<float>(size(crt).height), 0, 0, {k, k, k, 1},
                         BlendMode::Additive);
    // Comes after the additive step so that it scales the finished pattern, not just the base.
    if (moire != platform::kNoTexture && size(moire).width > 0)
        ScreenDraw::Tile(r, moire, static_cast<float>(size(moire).width),
                         static_cast<float>(size(moire).height), 0, 0, Color::White(),
                         BlendMode::Multiply);
}

TextureId Glow(const platform::ShaderInput& in) {
    const TextureId glow = in.resources.Texture(in.renderer, kGlowSlot, kGlowSize, kGlowSize);
    // Returns early both when no texture could be had and when its pixels are already uploaded.
    if (glow == platform::kNoTexture || in.resources.Key(kGlowSlot) != 0)
        return glow;
    platform::Image& picture = in.resources.Picture(kGlowSlot);
    // The pixels are white with the shape in alpha; colour and strength come from the quad's tint,
    // so a change of strength needs no new upload.
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x)
            picture.Set(x, y, {255, 255, 255, GlowLevel(x, y)});
    // The key is set only on success, so a failed upload is tried again on the next call.
    if (in.renderer.UpdateTexture(glow, picture))
        in.resources.Key(kGlowSlot) = 1;
    return glow;
}

}  // namespace

PostEffectShader::Look PostEffectShader::Read(const platform::Material& m) {
    Look look;
    // Halving brings the 0 to 2 scale into 0 to 1, so the mask's base 1 - k cannot go negative. A
    // scale of 0.1 gives k = 0.05.
    look.k = Clamped(m, kScale, 2.0f) * 0.5f;
    look.crt = m.GetTexture(kCrtTex);
    look.moire = m.GetTexture(kMoireTex);
    // A pattern at k = 0 would change nothing, so it does not call for a mask by itself; a moire
    // texture does.
    look.masked =
        (look.k > 0.0f && look.crt != platform::kNoTexture) || look.moire != platform::kNoTexture;
    // With the light switch off, both light terms are 0 whatever the material holds.
    const bool lit = m.GetFloat(kIsLight) >= 0.5f;
    look.light = lit ? Clamped(m, kOverallLight, 1.0f) : 0.0f;
    look.center = lit ? Clamped(m, kCenterLightScale, 1.0f) : 0.0f;
    return look;
}

platform::TextureId PostEffectShader::Mask(platform::Renderer& r,
                                           platform::ShaderResources& resources, const Look& look) {
    const platform::ScreenSize screen = r.LogicalSize();
    const TextureId mask = resources.Target(r, kMaskSlot, screen.width, screen.height);
    const std::uint64_t key = MaskKey(look);
    // When the keys match, the earlier drawing is reused and the renderer's target is left alone.
    if (mask != platform::kNoTexture && resources.Key(kMaskSlot) != key) {
        BuildMask(r, mask, look.k, look.crt, look.moire);
        resources.Key(kMaskSlot) = key;
        resources.Key(kMaskReadSlot) = 0;  // its pixels are read again
    }
    return mask;
}

std::uint64_t PostEffectShader::MaskKey(const Look& look) {
    return (std::uint64_t{std::bit_cast<std::uint32_t>(look.k)} << 40) ^
           (std::uint64_t{look.crt} << 20) ^ look.moire ^ 1u;
}

void PostEffectShader::Render(const platform::ShaderInput& in) const {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    const Look look = Read(in.material);
    // With no term active the result is the source itself, so a plain copy is enough.
    if (!look.masked && look.light == 0.0f && look.center == 0.0f) {
        ScreenDraw::Copy(r, in.source);
        return;
    }
    // If the pixel path declines, the quads below draw the whole effect instead.
    if (r.CheapReadBack() && RenderByPixels(in))
        return;
    TextureId mask = platform::kNoTexture;
    if (look.masked) {
        mask = Mask(r, in.resources, look);
        // Drawing the mask may have moved the target, so it is set back before anything is copied.
        r.SetTarget(in.destination);
    }
    ScreenDraw::Copy(r, in.source);
    // The multiply has to come before the additive layers: light and glow are then laid over the
    // masked picture without being dimmed by it.
    if (mask != platform::kNoTexture) {
        platform::QuadDraw q;
        q.texture = mask;
        q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        q.blend = BlendMode::Multiply;
        r.DrawQuad(q);
    }
    // Adds the source again, not the masked result. At light 1 that is 0.6 of each channel, the
    // same share the pixel loop takes as 153 out of 255.
    if (look.light > 0.0f)
        ScreenDraw::Shifted(r, in.source, 0,
                            {0.6f * look.light, 0.6f * look.light, 0.6f * look.light, 1},
                            BlendMode::Additive);
    if (look.center > 0.0f) {
        platform::QuadDraw q;
        q.texture = Glow(in);
        // The square glow is stretched over the full screen, so it turns oval on a wide one.
        q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        q.color = {kGlowTint.r, kGlowTint.g, kGlowTint.b, GlowAlpha(look.center)};
        q.blend = BlendMode::Additive;
        r.DrawQuad(q);
    }
}

// Makes everything the row loop needs up front, so ProcessRows only reads the shared images. False
// declines the pixel path; a look with no active term needs no images and returns true.
bool PostEffectShader::PrepareRows(const platform::PixelInput& in) const {
    const Look look = Read(in.material);
    if (!look.masked && look.light == 0.0f && look.center == 0.0f)
        return true;
    platform::Image& picture = in.picture;
    const auto fits = [&](const platform::Image& p) {
        return p.Width() == picture.Width() && p.Height() == picture.Height();
    };
    // The mask is drawn from the pattern textures on the device, then read once.
    if (look.masked) {
        const TextureId mask = Mask(in.renderer, in.resources, look);
        platform::Image& read = in.resources.Picture(kMaskReadSlot);
        // Mask resets this key whenever it redraws, so the slow read from the device happens once
        // per drawn mask, and again after a failed read.
        if (mask != platform::kNoTexture && in.resources.Key(kMaskReadSlot) == 0 &&
            in.renderer.ReadPixels(mask, read))
            in.resources.Key(kMaskReadSlot) = 1;
        // The row loop uses one offset for both images, so a mask of another size would be read
        // out of step or past its end.
        if (in.resources.Key(kMaskReadSlot) == 0 || !fits(read))
            return false;
    }
    platform::Image& glow = in.resources.Picture(kGlowAddSlot);
    // Adding 1 keeps the key from being 0, the value that marks a slot as not filled.
    const std::uint64_t glowKey = std::uint64_t{std::bit_cast<std::uint32_t>(look.center)} + 1;
    if (look.center > 0.0f && (!fits(glow) || in.resources.Key(kGlowAddSlot) != glowKey)) {
        if (!fits(glow))
            glow = platform::Image(picture.Width(), picture.Height());
        BuildGlowAdd(glow, look.center);
        in.resources.Key(kGlowAddSlot) = glowKey;
    }
    return true;
}

// Reads the look again, so the material must not change between PrepareRows and the last band of
// rows.
void PostEffectShader::ProcessRows(const platform::PixelInput& in, int firstRow, int endRow) const {
    const Look look = Read(in.material);
    if (!look.masked && look.light == 0.0f && look.center == 0.0f)
        return;
    const int height = in.picture.Height();
    // Limits the band to the picture: with 100 rows, 90 to 120 becomes 90 to 100, and a start of
    // 120 gives an empty band.
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    // PrepareRows made both for this picture and look.
    const platform::Image* mask = look.masked ? &in.resources.Picture(kMaskReadSlot) : nullptr;
    const platform::Image* glow =
        look.center > 0.0f ? &in.resources.Picture(kGlowAddSlot) : nullptr;
    // The light share is rounded to a byte; a light of 0 gives 0, and Light then picks the loop
    // without that term.
    Light(in.picture, mask, Byte(0.6f * look.light), glow, firstRow, endRow);
}

}  // namespace game
