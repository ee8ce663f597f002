// Scaled copies are made by our own loop straight into a lockable texture; they must be the
// pixels SDL's software renderer makes when it copies the texture scaled into a target, bit
// for bit: up and down, odd ratios, one-pixel sources, mirrored, tinted, with alpha and
// opaque, in either format the renderer keeps its pictures in.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/render/ScaledPicture.h"
#include "platform/render/SdlRenderer.h"

namespace platform {
namespace {

struct Case {
    int sourceWidth, sourceHeight;  // the region scaled, inside a larger picture
    int width, height;              // the copy
    bool flipX, flipY;
};

// The sizes go up, down and both at once (100 x 60 to 33 x 97), and shrink to a single pixel. The
// 20 x 15 rows keep their size, so one is a plain copy and the other a pure mirror.
constexpr Case kCases[] = {
    {8, 8, 16, 16, false, false},   {8, 8, 4, 4, false, false},     {7, 5, 23, 11, false, false},
    {23, 11, 7, 5, false, false},   {64, 48, 61, 50, false, false}, {100, 60, 33, 97, false, false},
    {1, 1, 9, 7, false, false},     {1, 9, 5, 13, false, false},    {9, 1, 13, 4, false, false},
    {5, 7, 1, 1, false, false},     {2, 2, 3, 3, true, false},      {13, 9, 31, 17, true, true},
    {31, 17, 13, 9, false, true},   {256, 3, 1000, 7, true, false}, {3, 256, 2, 999, false, true},
    {45, 45, 45, 70, false, false}, {20, 15, 20, 15, false, false}, {20, 15, 20, 15, true, false},
};

struct Look {
    const char* name;
    bool opaque;         // the picture's pixels all opaque
    Uint32 format;       // of the picture and of the copy
    // Red is in the top byte and alpha in the lowest, unlike the ARGB pixels: 0xC080FF9F is red
    // C0, green 80, blue FF, alpha 9F.
    std::uint32_t tint;  // RGBA
};

constexpr Look kLooks[] = {
    {"alpha, untinted", false, SDL_PIXELFORMAT_ARGB8888, 0xFFFFFFFFu},
    {"alpha, tinted", false, SDL_PIXELFORMAT_ARGB8888, 0xC080FF9Fu},
    {"opaque, untinted", true, SDL_PIXELFORMAT_ARGB8888, 0xFFFFFFFFu},
    {"opaque, tinted", true, SDL_PIXELFORMAT_ARGB8888, 0x7FFFC0FFu},
    {"opaque in the window's format, untinted", true, SDL_PIXELFORMAT_RGB888, 0xFFFFFFFFu},
    {"opaque in the window's format, tinted", true, SDL_PIXELFORMAT_RGB888, 0x40A0E0FFu},
};

// The margin is noise too, so a scaler that blends in pixels from beyond the region's edge gives
// different colours there. It also makes the region's rows shorter than the picture's, which tests
// the stride.
constexpr int kMargin = 3;  // the region lies this far inside its picture

// Noise, with alpha where the picture has any (0 and 255 among it).
std::vector<std::uint32_t> Noise(int width, int height, bool opaque) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
    // The seed comes from the size alone, so a failing case fails the same way on each run: 14 x
    // 14 starts at 12345 + 434 + 14 = 12793.
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(width * 31 + height);
    // Shift binds tighter than &, so bits 8 to 10 choose the alpha: 0 clears it, 1 fills it, and
    // the other six values keep the random byte.
    for (auto& w : words) {
        seed = seed * 1664525u + 1013904223u;
        w = seed;
        if (opaque)
            w |= 0xFF000000u;
        else if ((seed >> 8 & 7u) == 0)
            w &= 0x00FFFFFFu;
        else if ((seed >> 8 & 7u) == 1)
            w |= 0xFF000000u;
    }
    return words;
}

TEST(ScaledPictureTest, ScaledCopiesAreSdlsScaledCopiesBitForBit) {
    // The surface only gives the software renderer something to be created on; the copies are
    // drawn into target textures, so 8 x 8 is enough for all sizes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // One object serves all the cases, so whatever it might keep from one size or tint must not
    // show in the next.
    ScaledPicture scaled;
    for (const Look& look : kLooks) {
        for (const Case& c : kCases) {
            char what[160];
            std::snprintf(what, sizeof what, "%s: %d x %d to %d x %d%s%s", look.name, c.sourceWidth,
                          c.sourceHeight, c.width, c.height, c.flipX ? ", mirrored" : "",
                          c.flipY ? ", upside down" : "");
            SCOPED_TRACE(what);
            const int pw = c.sourceWidth + 2 * kMargin, ph = c.sourceHeight + 2 * kMargin;
            const std::vector<std::uint32_t> picture = Noise(pw, ph, look.opaque);
            // As the renderer keeps its pictures: lockable, scaling smoothly.
            SDL_Texture* from =
                SDL_CreateTexture(renderer, look.format, SDL_TEXTUREACCESS_STREAMING, pw, ph);
            ASSERT_NE(from, nullptr);
            SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
            ASSERT_EQ(SDL_UpdateTexture(from, nullptr, picture.data(), pw * 4), 0);
            SDL_Texture* into = SDL_CreateTexture(renderer, look.format, SDL_TEXTUREACCESS_TARGET,
                                                  c.width, c.height);
            ASSERT_NE(into, nullptr);
            SDL_SetRenderTarget(renderer, into);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            // Cleared to transparent black, so a pixel the copy failed to reach would read as zero
            // and not as leftover memory.
            SDL_RenderClear(renderer);
            const std::uint32_t t = look.tint;
            SDL_SetTextureColorMod(from, Uint8(t >> 24), Uint8(t >> 16), Uint8(t >> 8));
            SDL_SetTextureAlphaMod(from, Uint8(t));
            // Without blending, the tinted source pixel replaces the target's, alpha included.
            // Blending would mix in the cleared background and the words could not be compared
            // directly.
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
            const SDL_Rect src{kMargin, kMargin, c.sourceWidth, c.sourceHeight};
            const SDL_FRect dst{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
            const int flip =
                (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
            // The Ex form is the one that takes a flip. The angle is zero, so nothing turns, and
            // the null centre stands for the middle of the copy.
            SDL_RenderCopyExF(renderer, from, &src, &dst, -0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            std::vector<std::uint32_t> want(static_cast<std::size_t>(c.width) * c.height);
            // Reads whichever target is current, so it has to come before the target is set back.
            ASSERT_EQ(
                SDL_RenderReadPixels(renderer, nullptr, look.format, want.data(), c.width * 4), 0);
            SDL_SetRenderTarget(renderer, nullptr);

            std::vector<std::uint32_t> got(want.size());
            // The offset is counted in pixels before the cast to bytes: for an 8 x 8 region the
            // picture is 14 wide, so it starts at word 3 * 14 + 3 = 45.
            const auto* region = reinterpret_cast<const std::uint8_t*>(
                picture.data() + static_cast<std::size_t>(kMargin) * pw + kMargin);
            // The source stride is the whole picture's row, 56 bytes for that 8 x 8 region, though
            // only 32 of them are read as the region; the output is packed with no gap between
            // rows.
            scaled.Render({region, static_cast<std::size_t>(pw) * 4, c.sourceWidth, c.sourceHeight},
                          {c.width, c.height, c.flipX, c.flipY},
                          reinterpret_cast<std::uint8_t*>(got.data()),
                          static_cast<std::size_t>(c.width) * 4, ScaledPicture::TintFor(t));
            // XRGB8888's top byte means nothing: SDL leaves 0 or 255 there by the path its
            // copy takes.
            const std::uint32_t meant =
                look.format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
            int differ = 0;
            std::size_t first = 0;
            for (std::size_t i = 0; i < want.size(); ++i) {
                // The count goes up for each differing pixel, but the index is kept only for the
                // first, since differ++ yields 0 just once.
                if (((want[i] ^ got[i]) & meant) != 0 && differ++ == 0)
                    first = i;
            }
            // The index splits into x and y: 50 in a copy 23 wide is x 4, y 2. EXPECT lets the
            // textures be freed and the remaining cases run.
            EXPECT_EQ(differ, 0) << "first at " << first % c.width << ", " << first / c.width
                                 << ": SDL " << std::hex << want[first] << ", ours " << got[first];
            SDL_DestroyTexture(into);
            SDL_DestroyTexture(from);
        }
    }
    // The renderer draws on the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A picture of `width` x `height` whose neighbours differ, with soft alpha unless opaque.
Image Pattern(int width, int height, bool opaque) {
    // Colour bytes wrap past 255, which keeps neighbours apart. Soft alpha climbs from 0 at the
    // left to 255 at the right (x 20 of 40 gives 130), so a soft picture must be at least two
    // pixels wide.
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 37 + y * 5), static_cast<std::uint8_t>(y * 53),
                       static_cast<std::uint8_t>((x ^ y) * 29),
                       static_cast<std::uint8_t>(opaque ? 255 : (x * 255) / (width - 1))});
    }
    return image;
}

TEST(ScaledPictureTest, TheRendererDrawsScaledQuadsAsWithSdlsScaledCopies) {
    // Floors and walls scaled, sprites scaled and mirrored, tinted, faded: the same frame with
    // our scaled copies as with SDL's, in either target format.
    const AssetLoader assets{AssetLoader::FindRoot()};
    struct Quad {
        // Chooses the texture, not the blending: the floor quad with alpha 0.5 is an opaque
        // picture drawn faded.
        bool opaque;
        Rect rect;
        bool flipX;
        Color color;
    };
    // The quads don't overlap, so a difference points to one of them. The 10.4 puts a left edge
    // between whole pixels.
    const Quad quads[] = {
        {true, {0, 0, 540, 300}, false, {1, 1, 1, 1}},
        {true, {10.4f, 320, 97, 61}, true, {1, 1, 1, 1}},
        {true, {120, 320, 50, 50}, false, {0.8f, 0.7f, 0.5f, 1}},
        {true, {200, 320, 70, 40}, false, {1, 1, 1, 0.5f}},
        {false, {300, 320, 123, 77}, false, {1, 1, 1, 1}},
        {false, {20, 500, 31, 19}, true, {1, 1, 1, 1}},
        {false, {100, 500, 90, 90}, false, {0.4f, 0.9f, 1, 0.75f}},
    };
    for (const bool likeX11 : {false, true}) {
        Image drawn[2];
        for (const bool own : {false, true}) {
            // The switch belongs to the class, not to a renderer, so it is set before this pass
            // creates or draws anything.
            ScaledPicture::UseOwnScales(own);
            // A new renderer and new textures for each pass, so no scaled copy made one way can be
            // reused when drawing the other way.
            auto renderer = SdlRenderer::CreateOffscreen(assets, {540, 960}, likeX11);
            ASSERT_NE(renderer, nullptr);
            const TextureId floor = renderer->CreateTexture(Pattern(64, 48, true), "floor");
            const TextureId sprite = renderer->CreateTexture(Pattern(40, 30, false), "sprite");
            const TextureId target = renderer->CreateRenderTarget(540, 960);
            renderer->SetTarget(target);
            renderer->Clear({0.2f, 0.5f, 0.3f, 1});
            for (const Quad& quad : quads) {
                QuadDraw q;
                q.texture = quad.opaque ? floor : sprite;
                q.rect = quad.rect;
                q.flipX = quad.flipX;
                q.color = quad.color;
                renderer->DrawQuad(q);
            }
            // Slot 0 holds the frame with SDL's scaling, slot 1 the one with ours.
            ASSERT_TRUE(renderer->ReadPixels(target, drawn[own ? 1 : 0]));
        }
        // Put back on for whatever runs later in the same process.
        ScaledPicture::UseOwnScales(true);
        int differ = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x)
                differ += drawn[0].At(x, y) == drawn[1].At(x, y) ? 0 : 1;
        }
        EXPECT_EQ(differ, 0) << (likeX11 ? "XRGB8888 targets" : "ARGB8888 targets");
    }
}

}  // namespace
}  // namespace platform
