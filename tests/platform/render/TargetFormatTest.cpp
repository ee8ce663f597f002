// A window on a 24-bit X display has no alpha: there the software renderer keeps its
// targets and opaque pictures in the window's XRGB8888. Whatever it draws must read back
// as the ARGB8888 renderer's picture, opaque.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/assets/AssetLoader.h"
#include "platform/render/Image.h"
#include "platform/render/PixelOrder.h"
#include "platform/render/SdlRenderer.h"

namespace platform {
namespace {

constexpr ScreenSize kSize{160, 120};

// Opaque stripes, or a disc with a soft edge in transparent corners.
Image Picture(bool opaque) {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16, dy = y - 16;
            const int d = dx * dx + dy * dy;
            const auto a = static_cast<std::uint8_t>(opaque    ? 255
                                                     : d < 144 ? 255
                                                     : d < 256 ? 128
                                                               : 0);
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                       static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40), a});
        }
    }
    return image;
}

// Plain, scaled, mirrored and tinted copies of an opaque picture, a half-transparent one
// blended over them, a picture that loses its opacity, a fill and a translucent fill.
Image Draw(SdlRenderer& r, bool turned) {
    const TextureId target = r.CreateRenderTarget(kSize.width, kSize.height);
    const TextureId solid = r.CreateTexture(Picture(true), "solid");
    const TextureId soft = r.CreateTexture(Picture(false), "soft");
    const TextureId changing = r.CreateTexture(Picture(true), "changing");
    EXPECT_TRUE(r.UpdateTexture(changing, Picture(false)));
    r.SetTarget(target);
    r.Clear({0.2f, 0.4f, 0.6f, 1});
    QuadDraw q;
    q.texture = solid;
    q.rect = {4, 4, 32, 32};
    r.DrawQuad(q);
    q.rect = {40, 4, 45, 27};  // scaled
    r.DrawQuad(q);
    q.rect = {90, 4, 32, 32};
    q.flipX = true;
    q.color = {1, 0.5f, 0.8f, 1};  // tinted, opaque still
    r.DrawQuad(q);
    q.flipX = false;
    q.color = {1, 1, 1, 0.5f};  // translucent
    q.rect = {124, 4, 32, 32};
    r.DrawQuad(q);
    if (turned) {
        q.color = Color::White();
        q.rect = {4, 80, 32, 32};
        q.pivot = {16, 16};
        q.rotation = 30.0f;
        r.DrawQuad(q);
        q.rotation = 0.0f;
    }
    q.color = Color::White();
    q.texture = soft;
    q.rect = {20, 20, 40, 40};
    r.DrawQuad(q);
    q.texture = changing;
    q.rect = {70, 40, 32, 32};
    r.DrawQuad(q);
    QuadDraw fill;
    fill.rect = {110, 40, 30, 20};
    fill.color = {0.9f, 0.1f, 0.3f, 1};
    r.DrawQuad(fill);
    fill.rect = {120, 50, 30, 40};
    fill.color = {0.1f, 0.9f, 0.3f, 0.5f};
    r.DrawQuad(fill);
    Image out;
    EXPECT_TRUE(r.ReadPixels(target, out));
    // A written picture reads back as it was written (alpha opaque: the target has none).
    Image written = out;
    written.Set(0, 0, {1, 2, 3, 255});
    EXPECT_TRUE(r.WritePixels(target, written));
    Image back;
    EXPECT_TRUE(r.ReadPixels(target, back));
    EXPECT_EQ(back.At(0, 0), (Rgba8{1, 2, 3, 255}));
    // The target's own words, turned into RGBA in bands, are the same picture; turned back
    // and written as they are, they leave it as it was.
    Image words;
    PixelOrder order;
    EXPECT_TRUE(r.ReadTargetPixels(target, words, order));
    EXPECT_FALSE(order.IsRgba());
    Image turnedBack = words;
    order.ToRgba(turnedBack, 0, 7);
    order.ToRgba(turnedBack, 7, kSize.height + 5);  // clamped to the picture
    EXPECT_TRUE(std::equal(back.Bytes().begin(), back.Bytes().end(), turnedBack.Bytes().begin()));
    order.ToTarget(turnedBack, -3, kSize.height);
    EXPECT_TRUE(r.WriteTargetPixels(target, turnedBack));
    Image again;
    EXPECT_TRUE(r.ReadPixels(target, again));
    EXPECT_TRUE(std::equal(back.Bytes().begin(), back.Bytes().end(), again.Bytes().begin()));
    EXPECT_FALSE(r.WriteTargetPixels(target, Image(3, 3)));
    return out;
}

TEST(TargetFormatTest, AnXrgbRendererDrawsTheArgbPictureOpaque) {
    const AssetLoader assets{AssetLoader::FindRoot()};
    auto argb = SdlRenderer::CreateOffscreen(assets, kSize);
    auto xrgb = SdlRenderer::CreateOffscreen(assets, kSize, true);
    ASSERT_NE(argb, nullptr);
    ASSERT_NE(xrgb, nullptr);
    // Twice each: the second frame draws the transformed copies made by the first.
    for (int frame = 0; frame < 2; ++frame) {
        const Image want = Draw(*argb, false);
        const Image got = Draw(*xrgb, false);
        ASSERT_EQ(got.Width(), want.Width());
        std::size_t differing = 0;
        for (int y = 0; y < want.Height(); ++y) {
            for (int x = 0; x < want.Width(); ++x) {
                Rgba8 w = want.At(x, y);
                w.a = 255;
                differing += got.At(x, y) == w ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
    // A turned opaque picture may differ at its smoothed edge; its middle may not.
    const Image want = Draw(*argb, true);
    const Image got = Draw(*xrgb, true);
    const Rgba8 middle = want.At(20, kSize.height - 1 - 96);
    EXPECT_EQ(got.At(20, kSize.height - 1 - 96), (Rgba8{middle.r, middle.g, middle.b, 255}));
}

}  // namespace
}  // namespace platform
