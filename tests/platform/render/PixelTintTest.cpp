// The tinted copies must be SDL's own colour modulation, bit for bit: a fog that brightens
// may not shift a single pixel against the picture SDL would have drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/render/Image.h"
#include "platform/render/PixelTint.h"
#include "platform/render/SdlRenderer.h"

namespace platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter travels with the pointer because its type is a plain function pointer. SDL returns
// null on failure, and unique_ptr doesn't call the deleter for null.
SurfacePtr Surface(int width, int height, Uint32 format) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

// SDL's software copy of `in` with a colour modulation and no blending, as its renderer
// draws an opaque picture with a tint.
SurfacePtr SdlModulated(SDL_Surface* in, Uint8 r, Uint8 g, Uint8 b) {
    // The same format on both sides keeps any conversion out of the copy, so only the modulation
    // changes bytes.
    SurfacePtr out = Surface(in->w, in->h, in->format->format);
    // Surfaces with alpha blend by default, which would mix in the blank target. The mode and the
    // modulation stay set on `in` after the call, but its pixels don't change, so the caller can
    // go on reading them.
    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(in, r, g, b);
    SDL_BlitSurface(in, nullptr, out.get(), nullptr);
    return out;
}

// Each comparison runs with the eight-pixel loops (where the processor has them) and with
// the four-pixel ones.
class PixelTintLanesTest : public ::testing::TestWithParam<bool> {
protected:
    // UseWideLanes hands back a value that is kept here and passed in again by TearDown, so that
    // the choice made for one test doesn't stay on for the tests after it.
    void SetUp() override { was_ = PixelTint::UseWideLanes(GetParam()); }
    void TearDown() override { PixelTint::UseWideLanes(was_); }

private:
    bool was_ = false;
};

// Every TEST_P below runs twice, once with false, named Four, and once with true, named Eight.
INSTANTIATE_TEST_SUITE_P(Lanes, PixelTintLanesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Eight" : "Four";
                         });

TEST_P(PixelTintLanesTest, EveryByteTimesEveryFactorIsSdlsModulation) {
    // A row of every byte value in every channel, 3 pixels over whole vector steps (the
    // loop's tail), against every factor in turn on each channel, in both target formats.
    constexpr int kWidth = 259;
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SurfacePtr in = Surface(kWidth, 1, format);
        ASSERT_NE(in, nullptr);
        auto* pixels = static_cast<std::uint32_t*>(in->pixels);
        for (int x = 0; x < kWidth; ++x) {
            // 7 is odd, so green also passes through all 256 values, in another order than red.
            // Pixel 3 gets red 3, green 21 and blue 252; pixels 256 to 258 repeat the first three.
            const std::uint32_t v = static_cast<std::uint32_t>(x) & 0xFFu;
            pixels[x] = (0xFFu << 24) | (v << 16) | (((v * 7u) & 0xFFu) << 8) | (255u - v);
        }
        // Whole 32-bit words are compared, so the top byte counts even where the format has no
        // alpha. Factor 0 makes it 0 for RGB888, and 255 keeps it at 255 for ARGB8888.
        const Uint8 alphaFactor = format == SDL_PIXELFORMAT_RGB888 ? 0 : 255;
        // One tightly packed row of 1036 bytes, so its size also serves as the target pitch below.
        std::vector<std::uint8_t> ours(static_cast<std::size_t>(kWidth) * 4);
        std::size_t differing = 0;
        for (int f = 0; f < 256; ++f) {
            // Each channel sees all 256 factors once over the loop, since 13 is odd, and the three
            // mostly differ, so swapped channels would show. For f = 10 they are 10, 245 and 130.
            const auto r = static_cast<Uint8>(f), g = static_cast<Uint8>(255 - f),
                       b = static_cast<Uint8>((f * 13) & 0xFF);
            SurfacePtr want = SdlModulated(in.get(), r, g, b);
            ASSERT_NE(want, nullptr);
            // The factors go in as blue, green, red, alpha, the order of the bytes in memory for
            // these formats on a little-endian machine.
            PixelTint::CopyRows(static_cast<const std::uint8_t*>(in->pixels),
                                static_cast<std::size_t>(in->pitch), ours.data(), ours.size(),
                                kWidth, 1, {{b, g, r, alphaFactor}});
            const auto* w = static_cast<const std::uint32_t*>(want->pixels);
            const auto* o = reinterpret_cast<const std::uint32_t*>(ours.data());
            for (int x = 0; x < kWidth; ++x)
                differing += w[x] == o[x] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST_P(PixelTintLanesTest, BlendingATintedPictureIsSdlsModulatedBlend) {
    // Every source alpha over every target byte, in rows with a tail, under a table of tints
    // and fades, onto both target formats.
    constexpr int kWidth = 259;
    constexpr int kRows = 256;
    struct Tint {
        Uint8 r, g, b, a;
    };
    // The first tint only fades and the second only colours; others use the factors 0, 1, 254 and
    // 255 at the ends of the range, and the last fades the source out altogether.
    const Tint tints[] = {{255, 255, 255, 128}, {200, 180, 160, 255}, {0, 90, 255, 255},
                          {140, 140, 150, 37},  {1, 254, 128, 200},   {255, 255, 255, 0}};
    SurfacePtr in = Surface(kWidth, kRows, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(in, nullptr);
    for (int y = 0; y < kRows; ++y) {
        // The pitch is in bytes and may be larger than width * 4, so the row is found on a byte
        // pointer before it is read as pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(in->pixels) +
                                                     y * in->pitch);
        for (int x = 0; x < kWidth; ++x) {
            const auto a = static_cast<std::uint32_t>(y), v = static_cast<std::uint32_t>(x & 0xFF);
            // The row number is the alpha, hence 256 rows. Adding it to green shifts that channel
            // from row to row: at x = 3, y = 2 the pixel has alpha 2, red 3, green 23 and blue
            // 252.
            row[x] = (a << 24) | (v << 16) | (((v * 7u + a) & 0xFFu) << 8) | ((255u - v) & 0xFFu);
        }
    }
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SurfacePtr under = Surface(kWidth, kRows, format);
        ASSERT_NE(under, nullptr);
        for (int y = 0; y < kRows; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(under->pixels) +
                                                         y * under->pitch);
            // The unsigned product may wrap. Its lowest byte grows by 7 a pixel, an odd step, so
            // blue takes every value within 256 pixels.
            for (int x = 0; x < kWidth; ++x)
                row[x] = static_cast<std::uint32_t>(x * 0x01030507u + y * 0x00110D0Bu);
        }
        for (const Tint& t : tints) {
            SCOPED_TRACE(::testing::Message()
                         << int(t.r) << " " << int(t.g) << " " << int(t.b) << " " << int(t.a));
            SurfacePtr want = Surface(kWidth, kRows, format);
            SurfacePtr ours = Surface(kWidth, kRows, format);
            // Both targets must start from the same bytes. Without the mode set to none, an
            // ARGB8888 background would be blended by its own varying alpha and not copied.
            SDL_SetSurfaceBlendMode(under.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(under.get(), nullptr, want.get(), nullptr);
            SDL_BlitSurface(under.get(), nullptr, ours.get(), nullptr);
            // These settings stay on `in` from one tint to the next, so all three are set anew
            // each time before SDL's blit. Our blend gets the same tint as an argument and reads
            // the raw pixels.
            SDL_SetSurfaceBlendMode(in.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(in.get(), t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(in.get(), t.a);
            SDL_BlitSurface(in.get(), nullptr, want.get(), nullptr);
            // The last argument is true just for the target that has an alpha channel, as the
            // alpha byte is part of the comparison there.
            PixelTint::BlendRows(
                static_cast<const std::uint8_t*>(in->pixels), static_cast<std::size_t>(in->pitch),
                static_cast<std::uint8_t*>(ours->pixels), static_cast<std::size_t>(ours->pitch),
                kWidth, kRows, {{t.b, t.g, t.r, t.a}}, format == SDL_PIXELFORMAT_ARGB8888);
            std::size_t differing = 0;
            for (int y = 0; y < kRows; ++y) {
                const auto* w = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(want->pixels) + y * want->pitch);
                const auto* o = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch);
                for (int x = 0; x < kWidth; ++x)
                    differing += w[x] == o[x] ? 0 : 1;
            }
            EXPECT_EQ(differing, 0u);
        }
    }
}

TEST_P(PixelTintLanesTest, PlainBlendIsSdlsBlendOverEveryAlpha) {
    // Rows 0-255: every source alpha over every target byte (the row's pixels all of one
    // alpha: whole vector steps clear or solid at 0 and 255). Rows past those mix alphas
    // within a step: clear, solid and between side by side. A tail of 3 pixels in each row.
    constexpr int kWidth = 259;
    constexpr int kRows = 259;
    const auto alphaAt = [](int x, int y) -> std::uint32_t {
        if (y < 256)
            return static_cast<std::uint32_t>(y);
        // Solid and clear pixels alternate, so no vector step is all of one kind.
        if (y == 256)
            return (x & 1) != 0 ? 255u : 0u;
        // Clear at every third pixel, which falls on changing places within a step of four or
        // eight; between them alphas such as 4 * 37 = 148.
        if (y == 257)
            return (x % 3) == 0 ? 0u : static_cast<std::uint32_t>((x * 37) & 0xFF);
        // Solid at every fourth pixel, so at the same place in each step of four; the others vary,
        // as 5 * 11 = 55.
        return (x % 4) == 0 ? 255u : static_cast<std::uint32_t>((x * 11) & 0xFF);
    };
    SurfacePtr in = Surface(kWidth, kRows, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(in, nullptr);
    for (int y = 0; y < kRows; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(in->pixels) +
                                                     y * in->pitch);
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>((x * 5 + y) & 0xFF);
            // The colours shift with the row as well, so an alpha doesn't always meet the same
            // colours: at x = 2, y = 1, v is 11, giving red 11, green 244 and blue 33.
            row[x] = (alphaAt(x, y) << 24) | (v << 16) | ((255u - v) << 8) | ((v * 3u) & 0xFFu);
        }
    }
    for (const Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB888}, Uint32{SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SurfacePtr want = Surface(kWidth, kRows, format);
        SurfacePtr ours = Surface(kWidth, kRows, format);
        ASSERT_NE(want, nullptr);
        ASSERT_NE(ours, nullptr);
        // Both targets are filled by the same formula, so a difference at the end can only come
        // from the blends.
        for (SDL_Surface* under : {want.get(), ours.get()}) {
            for (int y = 0; y < kRows; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(
                    static_cast<std::uint8_t*>(under->pixels) + y * under->pitch);
                // The multiplication repeats the low byte of x in all four bytes, 2 becoming
                // 0x02020202. The XOR with a constant for the row only reorders the values, so
                // every channel still meets every byte in each row.
                for (int x = 0; x < kWidth; ++x)
                    row[x] = ((static_cast<std::uint32_t>(x) & 0xFFu) * 0x01010101u) ^
                             static_cast<std::uint32_t>(y * 0x00110D0Bu);
            }
        }
        // Factors of 255 change nothing, which makes SDL's blit the plain blend that
        // BlendPlainRows, having no tint argument, is held against.
        SDL_SetSurfaceBlendMode(in.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(in.get(), 255, 255, 255);
        SDL_SetSurfaceAlphaMod(in.get(), 255);
        SDL_BlitSurface(in.get(), nullptr, want.get(), nullptr);
        PixelTint::BlendPlainRows(static_cast<const std::uint8_t*>(in->pixels),
                                  static_cast<std::size_t>(in->pitch),
                                  static_cast<std::uint8_t*>(ours->pixels),
                                  static_cast<std::size_t>(ours->pitch), kWidth, kRows);
        std::size_t differing = 0;
        for (int y = 0; y < kRows; ++y) {
            const auto* w = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(want->pixels) + y * want->pitch);
            const auto* o = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch);
            for (int x = 0; x < kWidth; ++x)
                differing += w[x] == o[x] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0u);
    }
}

// Large enough for the three quads of DrawFrames, which reach to x = 90 and y = 62, so none is cut
// at the edge.
constexpr ScreenSize kSize{96, 64};

// Alpha is 255 everywhere, as the tests need an opaque picture. The casts keep the low byte, so
// the colours wrap: at x = 39 red is 351 - 256 = 95.
Image Opaque(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 11 + 3),
                       static_cast<std::uint8_t>((x * y) & 0xFF), 255});
    }
    return image;
}

// Frames of an opaque picture, whole and in parts (as an occluded floor), its tint
// `tints[i]` in frame i; the last frame's picture.
Image DrawFrames(SdlRenderer& r, const std::vector<Color>& tints) {
    // One target and one texture serve all frames, so from frame to frame nothing but the tint
    // changes.
    const TextureId target = r.CreateRenderTarget(kSize.width, kSize.height);
    const TextureId floor = r.CreateTexture(Opaque(40, 30), "floor");
    Image out;
    for (const Color& tint : tints) {
        r.SetTarget(target);
        r.Clear({0.1f, 0.2f, 0.3f, 1});
        QuadDraw q;
        q.texture = floor;
        q.color = tint;
        q.rect = {3, 5, 40, 30};
        r.DrawQuad(q);
        q.rect = {50, 20, 40, 30};
        // The two parts cover 640 of the quad's 1200 pixels; the rest must keep the clear colour
        // or what the other quads draw there.
        const Rect parts[] = {{50, 20, 40, 10}, {50, 30, 12, 20}};
        r.DrawQuadParts(q, parts);
        q.rect = {10, 36, 52, 26};  // scaled: the tint goes on its scaled copy
        r.DrawQuad(q);
        // Read before Present, while the target holds this frame. Each frame overwrites `out`, so
        // the last one is returned.
        EXPECT_TRUE(r.ReadPixels(target, out));
        r.Present(target);
    }
    r.ReleaseTexture(floor);
    r.ReleaseTexture(target);
    return out;
}

TEST(PixelTintTest, AChangingTintDrawsWhatTheSameTintHeldSteadyDraws) {
    // A steady tint is baked into a copy by SDL itself; a changing one goes through the
    // tinted copies. Their last frames must match in every pixel.
    const AssetLoader assets{AssetLoader::FindRoot()};
    struct Case {
        const char* what;
        Color last;
    };
    const Case cases[] = {
        {"dark fog", {0.25f, 0.3f, 0.4f, 1}},
        {"nearly clear", {0.98f, 0.99f, 0.97f, 1}},
        {"one channel", {1, 1, 0.5f, 1}},
        {"black", {0, 0, 0, 1}},
    };
    for (const bool x11 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (x11 ? " (XRGB8888)" : " (ARGB8888)"));
            auto renderer = SdlRenderer::CreateOffscreen(assets, kSize, x11);
            ASSERT_NE(renderer, nullptr);
            std::vector<Color> changing;
            // The steps go 1/4, 2/4, 3/4 and 1 of the way from white: for black, 0.75, 0.5, 0.25
            // and 0. No two frames in a row share a tint.
            for (int i = 0; i < 4; ++i)
                changing.push_back(Color::Lerp(Color::White(), c.last, (i + 1) / 4.0f));
            // Interpolating all the way may miss the colour by a rounding error, and the steady
            // run uses the exact one.
            changing.back() = c.last;
            const Image got = DrawFrames(*renderer, changing);
            // A renderer of its own, so that no copy made during the changing run can be used
            // again here. Both runs draw four frames.
            auto steadyRenderer = SdlRenderer::CreateOffscreen(assets, kSize, x11);
            ASSERT_NE(steadyRenderer, nullptr);
            const Image want = DrawFrames(*steadyRenderer, {c.last, c.last, c.last, c.last});
            ASSERT_EQ(got.Width(), want.Width());
            std::size_t differing = 0;
            for (int y = 0; y < want.Height(); ++y) {
                for (int x = 0; x < want.Width(); ++x)
                    differing += got.At(x, y) == want.At(x, y) ? 0 : 1;
            }
            EXPECT_EQ(differing, 0u);
        }
    }
}

}  // namespace
}  // namespace platform
