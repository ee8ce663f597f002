#include "platform/render/RetroTvShader.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/CpuClones.h"
#include "platform/render/RetroTvPixels.h"
#include "platform/render/ScreenDraw.h"

namespace platform {
namespace {

constexpr int kMaskSlot = 0;  // the mask as a texture, for drawing
constexpr int kNoiseSlot = 1;
constexpr int kScaledNoiseSlot = 2;  // the grain tile at this frame's strength
constexpr int kOutSlot = 3;          // the second buffer of the processor pass
// The mask's pixels for the processor pass: a slot of its own, so that either way's key
// never vouches for the other's copy.
constexpr int kMaskPixelsSlot = 4;
constexpr int kSplitSlot = 5;  // the channel split before the tube, on the processor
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

// The static's additive rectangles (logical pixels, y up) and their alpha: a soft band that
// rolls down the screen every four seconds and a few short bright streaks that come and go
// each frame.
template <class Draw>
void ForEachStaticRect(float amount, double time, std::uint64_t frame, float w, float h,
                       Draw&& draw) {
    const float bandHeight = h * 0.12f;
    const float band = static_cast<float>(std::fmod(time / 4.0, 1.0)) * (h + bandHeight);
    draw(Rect{0, h - band, w, bandHeight}, 0.07f * amount);
    const int streaks = static_cast<int>(std::lround(amount * 10.0f));
    for (int i = 0; i < streaks; ++i) {
        const std::uint64_t seed = frame * 64 + static_cast<std::uint64_t>(i) * 4;
        const float length = w * (0.1f + 0.5f * Random01(seed));
        draw(Rect{Random01(seed + 1) * (w - length), Random01(seed + 2) * h, length,
                  1.0f + std::floor(Random01(seed + 3) * 2.0f)},
             0.25f + 0.35f * amount);
    }
}

// Red, green and blue of `count` pixels gain `add` (saturating), alpha nothing. Word-wide:
// red and blue in the low bytes of two 16-bit halves, green and alpha in the high ones, so a
// sum of up to 510 sets the half's bit 8, which then fills the byte with 255. A loop the
// compiler vectorises.
CATRUN_CPU_CLONES
void Brighten(std::uint32_t* __restrict p, std::size_t count, std::uint8_t add) {
    const std::uint32_t redBlue = add * 0x00010001u, green = add;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t rb = (p[i] & 0x00FF00FFu) + redBlue;
        std::uint32_t ga = ((p[i] >> 8) & 0x00FF00FFu) + green;
        rb |= ((rb >> 8) & 0x00010001u) * 0xFFu;
        ga |= ((ga >> 8) & 0x00010001u) * 0xFFu;
        p[i] = (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
    }
}

}  // namespace

int RetroTvShader::AberrationPixels(float magnitude, int width) {
    if (!std::isfinite(magnitude))
        return 0;
    // Red and blue each move half of it: the fringe between them is magnitude * width.
    return static_cast<int>(std::lround(std::clamp(magnitude, -0.1f, 0.1f) * 0.5f * width));
}

RetroTvShader::Settings RetroTvShader::Read(const Material& m, int width) {
    double time = m.GetFloat(kTime);
    if (!std::isfinite(time))
        time = 0.0;
    const auto frame = static_cast<std::uint64_t>(std::max(0.0, time * kFramesPerSecond));
    return {AberrationPixels(m.GetFloat(kAberration), width),
            Unit(m, kCurvature),
            Unit(m, kScanLines),
            Unit(m, kVignette),
            Unit(m, kNoise),
            Unit(m, kStatic),
            time,
            frame};
}

void RetroTvShader::Render(const ShaderInput& in) const {
    const Settings s = Read(in.material, in.renderer.LogicalSize().width);
    if (!s.Filtered() && s.staticAmount == 0.0f) {
        ScreenDraw::Copy(in.renderer, in.source);
        return;
    }
    if (in.renderer.CheapReadBack() && RenderByPixels(in))
        return;
    if (s.Filtered()) {
        DrawChannels(in, s.shift, s.curvature);
        if (s.scanLines > 0.0f || s.vignette > 0.0f)
            DrawMask(in, s.scanLines, s.vignette);
        if (s.noise > 0.0f)
            DrawNoise(in, s.noise, s.frame);
    } else {
        ScreenDraw::Copy(in.renderer, in.source);
    }
    if (s.staticAmount > 0.0f)
        DrawStatic(in, s);
}

bool RetroTvShader::Process(const PixelInput& in) const {
    const Settings s = Read(in.material, in.picture.Width());
    if (s.Filtered())
        Filter(in.picture, s, in.resources);
    if (s.staticAmount > 0.0f)
        AddStatic(in.picture, s);
    return true;
}

void RetroTvShader::Filter(Image& picture, const Settings& s, ShaderResources& resources) {
    const int width = picture.Width(), height = picture.Height();
    static const std::vector<std::uint32_t> kFlat;
    const std::vector<std::uint32_t>* lookup = &kFlat;
    if (s.curvature > 0.0f) {
        const std::uint64_t key =
            (std::uint64_t{std::bit_cast<std::uint32_t>(s.curvature)} << 32 |
             static_cast<std::uint64_t>(width) << 16 | static_cast<std::uint64_t>(height)) +
            1;
        if (resources.LookupKey() != key) {
            RetroTvPixels::Warp(resources.Lookup(), width, height, s.curvature);
            resources.LookupKey() = key;
        }
        lookup = &resources.Lookup();
    }
    const Image* mask = nullptr;
    if (s.scanLines > 0.0f || s.vignette > 0.0f) {
        Image& m = resources.Picture(kMaskPixelsSlot);
        const std::uint64_t key = MaskKey(s.scanLines, s.vignette);
        if (m.Width() != width || m.Height() != height) {
            m = Image(width, height);
            resources.Key(kMaskPixelsSlot) = 0;
        }
        if (resources.Key(kMaskPixelsSlot) != key) {
            BuildMask(m, s.scanLines, s.vignette);
            resources.Key(kMaskPixelsSlot) = key;
        }
        mask = &m;
    }
    RetroTvPixels::Grain grain;
    if (s.noise > 0.0f) {
        Image& tile = resources.Picture(kNoiseSlot);
        if (tile.Width() != kNoiseSize || tile.Height() != kNoiseSize) {
            tile = Image(kNoiseSize, kNoiseSize);
            resources.Key(kNoiseSlot) = 0;
        }
        if (resources.Key(kNoiseSlot) == 0) {
            BuildGrain(tile);
            resources.Key(kNoiseSlot) = 1;
        }
        // Scaled once per strength, so the loop adds the levels as they are.
        const int strength = static_cast<int>(std::lround(GrainAlpha(s.noise) * 255.0f));
        Image& scaled = resources.Picture(kScaledNoiseSlot);
        if (scaled.Width() != kNoiseSize || scaled.Height() != kNoiseSize) {
            scaled = Image(kNoiseSize, kNoiseSize);
            resources.Key(kScaledNoiseSlot) = 0;
        }
        if (resources.Key(kScaledNoiseSlot) != 1u + strength) {
            for (int y = 0; y < kNoiseSize; ++y) {
                for (int x = 0; x < kNoiseSize; ++x) {
                    const auto level =
                        static_cast<std::uint8_t>((tile.At(x, y).r * strength + 127) / 255);
                    scaled.Set(x, y, {level, level, level, 255});
                }
            }
            resources.Key(kScaledNoiseSlot) = 1u + strength;
        }
        const GrainOffset offset = GrainOffsetOf(s.frame);
        grain = {&scaled, static_cast<int>(std::lround(offset.x)),
                 static_cast<int>(std::lround(offset.y)), 255};
    }
    // The tube reads any pixel for any other: filter into a second buffer and swap, so the
    // caller's picture holds the result and the old one is reused next frame.
    Image& filtered = resources.Picture(kOutSlot);
    RetroTvPixels::Process(picture, filtered, s.shift, *lookup, mask, grain,
                           &resources.Picture(kSplitSlot));
    std::swap(picture, filtered);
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

void RetroTvShader::DrawStatic(const ShaderInput& in, const Settings& s) {
    const ScreenSize size = in.renderer.LogicalSize();
    QuadDraw q;
    q.blend = BlendMode::Additive;
    ForEachStaticRect(s.staticAmount, s.time, s.frame, static_cast<float>(size.width),
                      static_cast<float>(size.height), [&](const Rect& rect, float alpha) {
                          q.rect = rect;
                          q.color = {1, 1, 1, alpha};
                          in.renderer.DrawQuad(q);
                      });
}

void RetroTvShader::AddStatic(Image& picture, const Settings& s) {
    const int width = picture.Width(), height = picture.Height();
    std::uint8_t* bytes = picture.MutableBytes().data();
    ForEachStaticRect(
        s.staticAmount, s.time, s.frame, static_cast<float>(width), static_cast<float>(height),
        [&](const Rect& rect, float alpha) {
            // The rectangle is y up from the bottom; rows of the picture go down.
            const int x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, width);
            const int x1 = std::clamp(static_cast<int>(std::lround(rect.x + rect.width)), 0, width);
            const int y0 =
                std::clamp(static_cast<int>(std::lround(height - rect.y - rect.height)), 0, height);
            const int y1 = std::clamp(static_cast<int>(std::lround(height - rect.y)), 0, height);
            const auto add =
                static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
            const std::size_t count = static_cast<std::size_t>(std::max(0, x1 - x0));
            for (int y = y0; y < y1; ++y)
                Brighten(reinterpret_cast<std::uint32_t*>(
                             bytes + (static_cast<std::size_t>(y) * width + x0) * 4),
                         count, add);
        });
}

}  // namespace platform
