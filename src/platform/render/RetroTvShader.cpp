#include "platform/render/RetroTvShader.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/RetroTvPixels.h"
#include "platform/render/ScreenDraw.h"

namespace platform {
namespace {

constexpr int kMaskSlot = 0;
constexpr int kNoiseSlot = 1;
constexpr int kReadSlot = 2;  // the picture read back
constexpr int kOutSlot = 3;   // the filtered picture, drawn as one copy
constexpr int kNoiseSize = 128;
constexpr int kGridColumns = 18;
constexpr int kGridRows = 32;
constexpr double kFramesPerSecond = 30.0;  // grain and static change at this rate

float Unit(const Material& m, std::string_view name) {
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Random01(std::uint64_t seed) {
    return static_cast<float>(Mix(seed) >> 40) / static_cast<float>(1u << 24);
}

const Color kChannels[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

std::uint64_t MaskKey(float scanLines, float vignette) {
    return (std::uint64_t{std::bit_cast<std::uint32_t>(scanLines)} << 32 |
            std::bit_cast<std::uint32_t>(vignette)) +
           1;
}

// Every third row darker, corners darker: one grey level per pixel of `picture`.
void BuildMask(Image& picture, float scanLines, float vignette) {
    const int width = picture.Width(), height = picture.Height();
    const float rows[3] = {1.0f, 1.0f - 0.45f * scanLines, 1.0f - scanLines * 0.9f};
    const float cx = width * 0.5f, cy = height * 0.5f;
    const float reach = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f - cx) / reach, dy = (y + 0.5f - cy) / reach;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float t = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
            const float shade = rows[y % 3] * (1.0f - vignette * 0.85f * t * t * (3 - 2 * t));
            const auto level = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
            picture.Set(x, y, {level, level, level, 255});
        }
    }
}

void BuildGrain(Image& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto level = static_cast<std::uint8_t>(
                Mix(static_cast<std::uint64_t>(y * kNoiseSize + x)) >> 56);
            picture.Set(x, y, {level, level, level, 255});
        }
    }
}

float GrainAlpha(float noise) {
    return 0.25f * noise;
}

// The grain tile's offset this frame (ox, oy for ScreenDraw::Tile) and where that puts the
// first tile's top-left corner on the screen (x, y from the top left).
struct GrainOffset {
    float ox, oy, x, y;
};

GrainOffset GrainOffsetOf(std::uint64_t frame) {
    const float ox = Random01(frame * 2) * kNoiseSize, oy = Random01(frame * 2 + 1) * kNoiseSize;
    const auto start = [](float o) {
        return std::fmod(o, static_cast<float>(kNoiseSize)) - (o > 0 ? kNoiseSize : 0.0f);
    };
    return {ox, oy, start(ox), start(oy)};
}

}  // namespace

int RetroTvShader::AberrationPixels(float magnitude, int width) {
    if (!std::isfinite(magnitude))
        return 0;
    // Red and blue each move half of it: the fringe between them is magnitude * width.
    return static_cast<int>(std::lround(std::clamp(magnitude, -0.1f, 0.1f) * 0.5f * width));
}

void RetroTvShader::Render(const ShaderInput& in) const {
    const ScreenSize size = in.renderer.LogicalSize();
    const int shift = AberrationPixels(in.material.GetFloat(kAberration), size.width);
    const float curvature = Unit(in.material, kCurvature);
    const float scanLines = Unit(in.material, kScanLines);
    const float vignette = Unit(in.material, kVignette);
    const float noise = Unit(in.material, kNoise);
    double time = in.material.GetFloat(kTime);
    if (!std::isfinite(time))
        time = 0.0;
    const auto frame = static_cast<std::uint64_t>(std::max(0.0, time * kFramesPerSecond));
    const Settings s{shift, curvature, scanLines, vignette, noise, frame};
    if (shift == 0 && curvature == 0.0f && scanLines == 0.0f && vignette == 0.0f && noise == 0.0f) {
        ScreenDraw::Copy(in.renderer, in.source);
    } else if (!Filter(in, s)) {
        // No read-back on this device: the same look from blend modes, slower in software.
        DrawChannels(in, shift, curvature);
        if (scanLines > 0.0f || vignette > 0.0f)
            DrawMask(in, scanLines, vignette);
        if (noise > 0.0f)
            DrawNoise(in, noise, frame);
    }
    if (const float amount = Unit(in.material, kStatic); amount > 0.0f)
        DrawStatic(in, amount, time, frame);
}

bool RetroTvShader::Filter(const ShaderInput& in, const Settings& s) {
    const ScreenSize size = in.renderer.LogicalSize();
    const TextureId out = in.resources.Texture(in.renderer, kOutSlot, size.width, size.height);
    Image& picture = in.resources.Picture(kReadSlot);
    // Reading back switches targets for a moment; the destination is set again here.
    const bool read = out != kNoTexture && in.renderer.ReadPixels(in.source, picture);
    in.renderer.SetTarget(in.destination);
    if (!read || picture.Width() != size.width || picture.Height() != size.height)
        return false;
    static const std::vector<std::uint32_t> kFlat;
    const std::vector<std::uint32_t>* lookup = &kFlat;
    if (s.curvature > 0.0f) {
        const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(s.curvature)} << 32 |
                                   static_cast<std::uint64_t>(size.width) << 16 |
                                   static_cast<std::uint64_t>(size.height)) +
                                  1;
        if (in.resources.LookupKey() != key) {
            RetroTvPixels::Warp(in.resources.Lookup(), size.width, size.height, s.curvature);
            in.resources.LookupKey() = key;
        }
        lookup = &in.resources.Lookup();
    }
    const Image* mask = nullptr;
    if (s.scanLines > 0.0f || s.vignette > 0.0f) {
        Image& m = in.resources.Picture(kMaskSlot);
        const std::uint64_t key = MaskKey(s.scanLines, s.vignette);
        if (m.Width() != size.width || m.Height() != size.height) {
            m = Image(size.width, size.height);
            in.resources.Key(kMaskSlot) = 0;
        }
        if (in.resources.Key(kMaskSlot) != key) {
            BuildMask(m, s.scanLines, s.vignette);
            in.resources.Key(kMaskSlot) = key;
        }
        mask = &m;
    }
    RetroTvPixels::Grain grain;
    if (s.noise > 0.0f) {
        Image& tile = in.resources.Picture(kNoiseSlot);
        if (tile.Width() != kNoiseSize || tile.Height() != kNoiseSize) {
            tile = Image(kNoiseSize, kNoiseSize);
            in.resources.Key(kNoiseSlot) = 0;
        }
        if (in.resources.Key(kNoiseSlot) == 0) {
            BuildGrain(tile);
            in.resources.Key(kNoiseSlot) = 1;
        }
        const GrainOffset offset = GrainOffsetOf(s.frame);
        grain = {&tile, static_cast<int>(std::lround(offset.x)),
                 static_cast<int>(std::lround(offset.y)),
                 static_cast<int>(std::lround(GrainAlpha(s.noise) * 255.0f))};
    }
    Image& filtered = in.resources.Picture(kOutSlot);
    RetroTvPixels::Process(picture, filtered, s.shift, *lookup, mask, grain);
    if (!in.renderer.UpdateTexture(out, filtered))
        return false;
    ScreenDraw::Copy(in.renderer, out);
    return true;
}

void RetroTvShader::DrawChannels(const ShaderInput& in, int shift, float curvature) {
    if (curvature > 0.0f) {
        DrawTube(in, shift, curvature);
        return;
    }
    if (shift == 0) {
        ScreenDraw::Copy(in.renderer, in.source);
        return;
    }
    // Three channels added on black: together exactly the picture where they line up.
    in.renderer.Clear(Color::Black());
    const int shifts[3] = {-shift, 0, shift};
    for (int c = 0; c < 3; ++c)
        ScreenDraw::Shifted(in.renderer, in.source, shifts[c], kChannels[c], BlendMode::Additive);
}

void RetroTvShader::DrawTube(const ShaderInput& in, int shift, float curvature) {
    const ScreenSize size = in.renderer.LogicalSize();
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    std::vector<Vertex>& vertices = in.resources.Vertices();
    std::vector<int>& indices = in.resources.Indices();
    vertices.resize((kGridColumns + 1) * (kGridRows + 1));
    if (indices.size() != static_cast<std::size_t>(kGridColumns * kGridRows * 6)) {
        indices.clear();
        for (int row = 0; row < kGridRows; ++row) {
            for (int col = 0; col < kGridColumns; ++col) {
                const int a = row * (kGridColumns + 1) + col, b = a + 1;
                const int c = a + kGridColumns + 1, d = c + 1;
                indices.insert(indices.end(), {a, b, c, b, d, c});
            }
        }
    }
    in.renderer.Clear(Color::Black());
    const float strength = 0.12f * curvature;
    const float du = static_cast<float>(shift) / w;
    const int shifts[3] = {-1, 0, 1};
    const int channels = shift == 0 ? 1 : 3;
    for (int c = 0; c < channels; ++c) {
        const Color tint = channels == 1 ? Color::White() : kChannels[c];
        for (int row = 0; row <= kGridRows; ++row) {
            for (int col = 0; col <= kGridColumns; ++col) {
                const float u = static_cast<float>(col) / kGridColumns;
                const float v = static_cast<float>(row) / kGridRows;
                const float x = 2 * u - 1, y = 2 * v - 1;
                // Corners go in most: the edges bow outwards like the glass of a tube.
                const float scale = 1.0f - strength * (x * x + y * y);
                Vertex& vx = vertices[row * (kGridColumns + 1) + col];
                vx.position = {w * 0.5f * (1 + x * scale), h * 0.5f * (1 - y * scale)};
                vx.color = tint;
                // Moving a channel left means sampling it further right.
                vx.uv = {std::clamp(u - du * static_cast<float>(shifts[c]), 0.0f, 1.0f), v};
            }
        }
        in.renderer.DrawGeometry(in.source, vertices, indices,
                                 channels == 1 ? BlendMode::None : BlendMode::Additive);
    }
}

void RetroTvShader::DrawMask(const ShaderInput& in, float scanLines, float vignette) {
    const ScreenSize size = in.renderer.LogicalSize();
    const TextureId mask = in.resources.Texture(in.renderer, kMaskSlot, size.width, size.height);
    if (mask == kNoTexture)
        return;
    const std::uint64_t key = MaskKey(scanLines, vignette);
    if (in.resources.Key(kMaskSlot) != key) {
        Image& picture = in.resources.Picture(kMaskSlot);
        BuildMask(picture, scanLines, vignette);
        if (in.renderer.UpdateTexture(mask, picture))
            in.resources.Key(kMaskSlot) = key;
    }
    QuadDraw q;
    q.texture = mask;
    q.rect = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    q.blend = BlendMode::Multiply;
    in.renderer.DrawQuad(q);
}

void RetroTvShader::DrawNoise(const ShaderInput& in, float noise, std::uint64_t frame) {
    const TextureId grain = in.resources.Texture(in.renderer, kNoiseSlot, kNoiseSize, kNoiseSize);
    if (grain == kNoTexture)
        return;
    if (in.resources.Key(kNoiseSlot) == 0) {
        Image& picture = in.resources.Picture(kNoiseSlot);
        BuildGrain(picture);
        if (in.renderer.UpdateTexture(grain, picture))
            in.resources.Key(kNoiseSlot) = 1;
    }
    const GrainOffset offset = GrainOffsetOf(frame);
    ScreenDraw::Tile(in.renderer, grain, kNoiseSize, kNoiseSize, offset.ox, offset.oy,
                     {1, 1, 1, GrainAlpha(noise)},
                     BlendMode::Additive);  // additive keeps the alpha
}

void RetroTvShader::DrawStatic(const ShaderInput& in, float amount, double time,
                               std::uint64_t frame) {
    const ScreenSize size = in.renderer.LogicalSize();
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // A soft band rolls down the screen every four seconds.
    const float bandHeight = h * 0.12f;
    const float band = static_cast<float>(std::fmod(time / 4.0, 1.0)) * (h + bandHeight);
    QuadDraw q;
    q.blend = BlendMode::Additive;
    q.rect = {0, h - band, w, bandHeight};
    q.color = {1, 1, 1, 0.07f * amount};
    in.renderer.DrawQuad(q);
    // Streaks: short bright lines that come and go each frame.
    const int streaks = static_cast<int>(std::lround(amount * 10.0f));
    for (int i = 0; i < streaks; ++i) {
        const std::uint64_t seed = frame * 64 + static_cast<std::uint64_t>(i) * 4;
        const float length = w * (0.1f + 0.5f * Random01(seed));
        q.rect = {Random01(seed + 1) * (w - length), Random01(seed + 2) * h, length,
                  1.0f + std::floor(Random01(seed + 3) * 2.0f)};
        q.color = {1, 1, 1, 0.25f + 0.35f * amount};
        in.renderer.DrawQuad(q);
    }
}

}  // namespace platform
