// The SDL renderer off screen (software, no display): what lands on which pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/SdlRenderer.h"

namespace platform {
namespace {

// The logical size and the render target share these numbers, so one logical unit is one pixel and
// the top row is y = 47.
constexpr ScreenSize kSize{64, 48};

// Gives each test a software renderer with a black 64 x 48 target already set. Tests draw in
// logical coordinates and look at single pixels through At, or read the target themselves when
// they need the whole picture.
class SdlRendererTest : public ::testing::Test {
protected:
    // The target has to be set before the clear, or the clear would not land on the picture At
    // reads. A failed ASSERT here keeps the test body from running on a null renderer.
    void SetUp() override {
        renderer = SdlRenderer::CreateOffscreen(assets, kSize);
        ASSERT_NE(renderer, nullptr);
        target = renderer->CreateRenderTarget(kSize.width, kSize.height);
        ASSERT_NE(target, kNoTexture);
        renderer->SetTarget(target);
        renderer->Clear(Color::Black());
    }
    // The pixel at a logical position (y up).
    Rgba8 At(int x, int y) {
        // Reading back fetches the whole target, so the first call keeps the picture for later
        // ones. A test that draws again after calling At must set read to false, or it checks the
        // old pixels.
        if (!read) {
            EXPECT_TRUE(renderer->ReadPixels(target, picture));
            read = true;
        }
        // Image rows count from the top while logical y counts from the bottom: y = 0 is row 47, y
        // = 47 is row 0.
        return picture.At(x, kSize.height - 1 - y);
    }
    // Leaves the texture and the other fields at their defaults, so the rectangle is filled with
    // the colour alone.
    static QuadDraw Plain(Rect rect, Color color) {
        QuadDraw q;
        q.rect = rect;
        q.color = color;
        return q;
    }
    // A 2 x 2 picture: red, green on top; blue, white below.
    TextureId Quarters() {
        // Four different colours let a mirrored, turned or cut-out picture be told apart by its
        // corners. Every pixel is opaque, so blending cannot change the expected values.
        Image image(2, 2);
        image.Set(0, 0, {255, 0, 0, 255});
        image.Set(1, 0, {0, 255, 0, 255});
        image.Set(0, 1, {0, 0, 255, 255});
        image.Set(1, 1, {255, 255, 255, 255});
        return renderer->CreateTexture(image, "quarters");
    }

    // Declared before the renderer that is created from it, and so destroyed after it.
    AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<SdlRenderer> renderer;
    TextureId target = kNoTexture;
    Image picture;
    // True while picture still matches what was last read from the target.
    bool read = false;
};

TEST_F(SdlRendererTest, PlainRectanglesLandWithTheOriginAtTheBottomLeft) {
    // The far edges are exclusive: 10 x 5 at the origin fills x 0 to 9 and y 0 to 4, so (10, 0)
    // and (0, 5) stay black. The check at y = 47 would find red if the rectangle were placed from
    // the top.
    renderer->DrawQuad(Plain({0, 0, 10, 5}, {1, 0, 0, 1}));
    EXPECT_EQ(At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(9, 4), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(10, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(At(0, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(At(0, 47), (Rgba8{0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, TexturesShowTheirRegionMirroredAndTurnedAsAsked) {
    const TextureId quarters = Quarters();
    // One way of drawing the quarters picture. Two corners on the left side are enough to tell
    // these cases apart.
    struct Case {
        const char* name;
        PixelRect source;
        bool flipX;
        float rotation;
        Rgba8 bottomLeft, topLeft;  // the picture's corners as drawn
    };
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    // An empty source means the whole picture. Mirroring brings the right column, green over
    // white, to the left. A counter-clockwise quarter turn carries the red top-left corner to the
    // bottom left and the green top-right one to the top left. The source {1, 0, 1, 1} counts from
    // the top, so it picks green and not white.
    const Case cases[] = {
        {"as it is", {}, false, 0, blue, red},
        {"mirrored", {}, true, 0, white, green},
        {"a quarter turn counter-clockwise", {}, false, 90, red, green},
        {"the green pixel only", {1, 0, 1, 1}, false, 0, green, green},
    };
    for (const Case& c : cases) {
        renderer->SetTarget(target);
        renderer->Clear(Color::Black());
        QuadDraw q;
        q.texture = quarters;
        q.source = c.source;
        q.rect = {8, 8, 16, 16};
        // The pivot is measured from the rectangle's bottom-left corner. At its middle, a quarter
        // turn maps the 16 x 16 square onto itself, so the same two sample points serve all the
        // cases.
        q.pivot = {8, 8};
        q.flipX = c.flipX;
        q.rotation = c.rotation;
        renderer->DrawQuad(q);
        // Without this the later cases would be compared with the first case's pixels.
        read = false;
        // Each source pixel becomes an 8 x 8 block. (10, 10) lies in the lower left block and (10,
        // 21) in the upper left one, both two pixels in from the outer edges, where rounding could
        // matter.
        EXPECT_EQ(At(10, 10), c.bottomLeft) << c.name;
        EXPECT_EQ(At(10, 21), c.topLeft) << c.name;
    }
}

TEST_F(SdlRendererTest, BlendModesAndTheClipRectangle) {
    // The background is (51, 51, 255). It has something in every channel, so each blend mode gives
    // a result of its own.
    renderer->DrawQuad(Plain({0, 0, 64, 48}, {0.2f, 0.2f, 1, 1}));
    // Half of each side: red 0.5 * 255 + 0.5 * 51 = 153, green 0.5 * 51 = 25.5, blue 0.5 * 255 =
    // 127.5.
    renderer->DrawQuad(Plain({0, 0, 8, 8}, {1, 0, 0, 0.5f}));  // half over blue
    // Red 51 + 255 stops at 255 rather than wrapping round; green and blue gain nothing.
    QuadDraw add = Plain({10, 0, 8, 8}, {1, 0, 0, 1});
    add.blend = BlendMode::Additive;
    renderer->DrawQuad(add);
    // Channel by channel: red 51 * 0.5 = 25.5, green 51 * 1 = 51, blue 255 * 0 = 0.
    QuadDraw mul = Plain({20, 0, 8, 8}, {0.5f, 1, 0, 1});
    mul.blend = BlendMode::Multiply;
    renderer->DrawQuad(mul);
    // The white square spans x 28 to 37 and y 0 to 9, but the clip lets through x 30 to 33 and y 0
    // to 3. The samples below lie inside it, left of it and above it.
    const Rect clip{30, 0, 4, 4};
    renderer->SetClipRect(&clip);
    renderer->DrawQuad(Plain({28, 0, 10, 10}, {1, 1, 1, 1}));
    // The clip stays set between draws; a null pointer lifts it.
    renderer->SetClipRect(nullptr);

    // Two steps of slack cover the rounding of halves such as 25.5 and 127.5. Alpha is not
    // compared.
    const auto near = [](Rgba8 actual, Rgba8 expected) {
        return std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
               std::abs(actual.b - expected.b) <= 2;
    };
    EXPECT_TRUE(near(At(2, 2), {153, 25, 127, 255})) << "half red over blue";
    EXPECT_TRUE(near(At(12, 2), {255, 51, 255, 255})) << "red added";
    EXPECT_TRUE(near(At(22, 2), {25, 51, 0, 255})) << "multiplied";
    EXPECT_EQ(At(31, 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(At(29, 2), (Rgba8{51, 51, 255, 255})) << "outside the clip";
    EXPECT_EQ(At(31, 5), (Rgba8{51, 51, 255, 255})) << "above the clip";
}

TEST_F(SdlRendererTest, RenderTargetsAreTexturesAndUnknownIdsDrawNothing) {
    // The capture has to be in place before the refused SetTarget below, whose message it checks.
    LogCapture log;
    renderer->DrawQuad(Plain({0, 0, 64, 48}, {0, 1, 0, 1}));
    const TextureId second = renderer->CreateRenderTarget(kSize.width, kSize.height);
    renderer->SetTarget(second);
    // Cleared to transparent, so an alpha of 0 later proves that nothing was drawn there.
    renderer->Clear(Color::Clear());
    QuadDraw copy;
    copy.texture = target;
    copy.rect = {0, 0, 32, 48};  // the left half only
    // With no blending the source pixels replace those of the target, alpha included.
    copy.blend = BlendMode::None;
    renderer->DrawQuad(copy);
    QuadDraw stale;
    // An id this test was not given by the renderer. The draw must be passed over without harming
    // the copy made before it.
    stale.texture = 987654;
    stale.rect = {40, 0, 10, 10};
    renderer->DrawQuad(stale);
    Image out;
    ASSERT_TRUE(renderer->ReadPixels(second, out));
    // These positions are image rows, not logical ones: row 40 is y = 7, inside the copy, and (45,
    // 45) is y = 2, inside the stale rectangle.
    EXPECT_EQ(out.At(5, 40), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(out.At(45, 45).a, 0) << "nothing drawn for an unknown texture";

    // A texture made from a picture can be drawn and updated but not drawn into. This local hides
    // the fixture's picture.
    const TextureId picture = Quarters();
    renderer->SetTarget(picture);
    EXPECT_TRUE(log.Contains("is not a render target"));
    // An update must have the size the texture was made with, here 2 x 2. The second refusal has
    // the right size, so it is the kind of texture that decides.
    EXPECT_FALSE(renderer->UpdateTexture(picture, Image(3, 3))) << "another size";
    EXPECT_FALSE(renderer->UpdateTexture(second, Image(64, 48))) << "a render target";
    ASSERT_TRUE(renderer->UpdateTexture(picture, Image(2, 2, {9, 9, 9, 255})));
    // Sets the target again after the refused call, so the next draw has a known place to go.
    renderer->SetTarget(second);
    QuadDraw updated;
    updated.texture = picture;
    updated.rect = {0, 0, 2, 2};
    renderer->DrawQuad(updated);
    ASSERT_TRUE(renderer->ReadPixels(second, out));
    EXPECT_EQ(out.At(0, 47), (Rgba8{9, 9, 9, 255})) << "the new pixels are drawn";
    renderer->ReleaseTexture(picture);
    // A released id answers with an empty size, and an empty image gets no id at all.
    EXPECT_EQ(renderer->QueryTexture(picture), TextureSize{});
    EXPECT_EQ(renderer->CreateTexture(Image(), "nothing"), kNoTexture);
}

// Where the lit pixels of a picture are: their count and centre.
struct Coverage {
    int count = 0;
    float x = 0, y = 0;
    static Coverage Of(const Image& image) {
        Coverage c;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                // Red alone decides, because the tint used below leaves red at full strength and
                // halves the other channels. Smoothed edge pixels count once they are more than
                // half lit.
                if (image.At(x, y).r > 128) {
                    ++c.count;
                    c.x += x;
                    c.y += y;
                }
            }
        }
        // A picture with nothing lit keeps its centre at (0, 0) instead of dividing by zero. The
        // centre is in image coordinates, with y growing downwards.
        if (c.count > 0) {
            c.x /= c.count;
            c.y /= c.count;
        }
        return c;
    }
};

TEST_F(SdlRendererTest, ATurnedTintedPictureLandsAlikeThroughItsCachedCopyAndDirectly) {
    // In software, a turned picture is drawn from a cached turned copy; clipped drawing
    // takes the direct way. Both must put it in the same place.
    Image tall(4, 8, {255, 255, 255, 255});
    const TextureId picture = renderer->CreateTexture(tall, "tall");
    QuadDraw q;
    q.texture = picture;
    // The 4 x 8 picture is stretched to 8 x 20, so about 160 pixels should be lit however it is
    // turned.
    q.rect = {20, 10, 8, 20};
    q.pivot = {0, 0};  // turned about its bottom-left corner, not its centre
    q.rotation = 30.0f;
    q.color = {1, 0.5f, 0.5f, 1};
    // Draws the same quad on a fresh black target. The clip covers the whole target and hides
    // nothing: it is there to choose the way of drawing, and it is lifted before the next call.
    const auto draw = [&](bool clipped) {
        renderer->SetTarget(target);
        renderer->Clear(Color::Black());
        const Rect everything{0, 0, 64, 48};
        renderer->SetClipRect(clipped ? &everything : nullptr);
        renderer->DrawQuad(q);
        renderer->SetClipRect(nullptr);
        Image out;
        EXPECT_TRUE(renderer->ReadPixels(target, out));
        return Coverage::Of(out);
    };
    // The order matters: the first unclipped draw makes the cached copy, the second one finds it,
    // and the clipped one goes round it.
    const Coverage cached = draw(false), again = draw(false), direct = draw(true);
    EXPECT_NEAR(direct.count, 160, 16);
    EXPECT_NEAR(cached.count, direct.count, direct.count * 0.15)
        << "smoothed edges differ a little";
    EXPECT_NEAR(cached.x, direct.x, 1.0);
    EXPECT_NEAR(cached.y, direct.y, 1.0);
    EXPECT_EQ(again.count, cached.count);
    // Turned 30 degrees about (20, 10): the centre lies left of x = 24 and above y = 20.
    EXPECT_LT(direct.x, 24.0f);
    // The centre is (4, 10) from the pivot. Turned by 30 degrees that is (3.46 - 5, 2 + 8.66),
    // about (-1.5, 10.7), so it lands near (18.5, 20.7). Turning the wrong way or about the centre
    // breaks one of these limits. Here y counts from the top, hence 48 - 1 - 20.
    EXPECT_LT(direct.y, 48 - 1 - 20.0f);
}

TEST_F(SdlRendererTest, AnUpdatedPictureIsNotShownFromAStaleTransformedCopy) {
    const TextureId picture = renderer->CreateTexture(Image(4, 4, {255, 255, 255, 255}), "p");
    QuadDraw q;
    q.texture = picture;
    q.rect = {0, 0, 8, 8};  // scaled and tinted: drawn from a cached copy in software
    q.color = {1, 1, 0, 1};
    renderer->DrawQuad(q);
    EXPECT_EQ(At(4, 4), (Rgba8{255, 255, 0, 255}));
    // White under the yellow tint gave yellow; cyan under the same tint gives pure green. A copy
    // kept from before the update would still show red.
    ASSERT_TRUE(renderer->UpdateTexture(picture, Image(4, 4, {0, 255, 255, 255})));
    renderer->DrawQuad(q);
    read = false;
    EXPECT_EQ(At(4, 4), (Rgba8{0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, AScaledPictureWhoseTintChangesEachFrameShowsEachFramesTint) {
    // A changing tint is applied while copying an uncoloured copy, not baked into a new
    // copy each frame: every frame must still show its own colour, opaque or fading.
    struct Case {
        const char* what;
        Rgba8 picture;
        bool fade;  // the alpha changes, not the colour
    };
    // The picture is opaque in both cases; the see-through one gets its alpha from the tint.
    const Case cases[] = {
        {"opaque, brightening", {200, 100, 50, 255}, false},
        {"translucent, fading", {200, 100, 50, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextureId id = renderer->CreateTexture(Image(4, 4, c.picture), "p");
        for (int frame = 0; frame < 6; ++frame) {
            // Runs from 0.4 to 0.9, so no two frames share a tint.
            const float level = 0.4f + 0.1f * static_cast<float>(frame);
            QuadDraw q;
            q.texture = id;
            q.rect = {0, 0, 16, 16};  // scaled: drawn from a transformed copy
            q.color = c.fade ? Color{1, 1, 1, level} : Color{level, level, level, 1};
            renderer->SetTarget(target);
            renderer->Clear(Color::Black());
            renderer->DrawQuad(q);
            read = false;
            const Rgba8 got = At(8, 8);
            // One formula serves both cases, because fading over black leaves v * level just as a
            // darker tint does. Red 200 at level 0.4 should come out as 80.
            const auto expected = [&](std::uint8_t v) { return v * level; };
            EXPECT_NEAR(got.r, expected(c.picture.r), 2.0) << "frame " << frame;
            EXPECT_NEAR(got.g, expected(c.picture.g), 2.0) << "frame " << frame;
            EXPECT_NEAR(got.b, expected(c.picture.b), 2.0) << "frame " << frame;
            // Ends the frame, so each tint belongs to a frame of its own.
            renderer->Present(target);
        }
        renderer->ReleaseTexture(id);
    }
}

TEST_F(SdlRendererTest, TrianglesCoverTheirInsideAndBadIndicesDrawNothing) {
    // A right triangle with both short sides 40 long. (5, 5) is inside; (35, 35) is beyond the
    // slanted side, where x + y = 40.
    const Vertex v[] = {
        {{0, 0}, Color::White(), {}}, {{40, 0}, Color::White(), {}}, {{0, 40}, Color::White(), {}}};
    // There are three vertices, so index 7 is out of range. The two good indices beside it must
    // not lead to a partial draw.
    const int bad[] = {0, 1, 7};
    renderer->DrawGeometry(kNoTexture, v, bad, BlendMode::Alpha);
    EXPECT_EQ(At(5, 5), (Rgba8{0, 0, 0, 255}));
    const int good[] = {0, 1, 2};
    renderer->DrawGeometry(kNoTexture, v, good, BlendMode::Alpha);
    read = false;
    EXPECT_EQ(At(5, 5), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(At(35, 35), (Rgba8{0, 0, 0, 255}));
}

TEST_F(SdlRendererTest, TextIsCachedAndPlacedByItsAnchor) {
    // Text needs more room than the fixture gives. The fixture's target belonged to the renderer
    // replaced here, so a new one is made and set.
    renderer = SdlRenderer::CreateOffscreen(assets, {200, 100});
    target = renderer->CreateRenderTarget(200, 100);
    renderer->SetTarget(target);
    renderer->Clear(Color::Black());
    const Vec2 latin = renderer->MeasureText("Fonts/DejaVuSans.ttf", 20, "Cat", 0);
    const Vec2 cyrillic = renderer->MeasureText("Fonts/DejaVuSans.ttf", 20, "Кот", 0);
    EXPECT_GT(latin.x, 20);
    EXPECT_GT(cyrillic.x, 20) << "the font covers Cyrillic";
    EXPECT_GE(latin.y, 20);
    const Vec2 twoLines = renderer->MeasureText("Fonts/DejaVuSans.ttf", 20, "Cat\nКот", 0);
    EXPECT_GT(twoLines.y, latin.y * 1.8f);

    TextDraw d;
    d.font = "Fonts/DejaVuSans.ttf";
    d.pixelSize = 20;
    d.text = "Cat";
    d.color = Color::White();
    d.rect = {0, 0, 200, 100};
    d.anchor = TextAnchor::LowerRight;
    renderer->DrawText(d);
    renderer->DrawText(d);
    // The drawn "Cat" has an entry apart from the measured one, and the second draw adds none: 3 +
    // 1 = 4.
    EXPECT_EQ(renderer->CachedTextCount(), 4u) << "three measured, one drawn twice";

    Image out;
    ASSERT_TRUE(renderer->ReadPixels(target, out));
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (out.At(x, y).r < 128)
                continue;
            // The lower right corner has large x and large y in image rows. The measured size
            // bounds the text, with one pixel of slack for rounding.
            const bool inCorner = x >= 200 - latin.x - 1 && y >= 100 - latin.y - 1;
            (inCorner ? lit : litOutside)++;
        }
    }
    // Guards against an empty picture, which would pass the check for stray pixels.
    EXPECT_GT(lit, 30);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(SdlRendererTest, AMissingFontIsLoggedOnceAndDrawsNothing) {
    LogCapture log;
    TextDraw d;
    d.font = "Fonts/NoSuchFont.ttf";
    d.text = "Cat";
    d.color = Color::White();
    d.rect = {0, 0, 64, 48};
    renderer->DrawText(d);
    renderer->DrawText(d);
    // Measuring asks for the same missing font as the two draws, so three uses together must leave
    // one message.
    EXPECT_EQ(renderer->MeasureText(d.font, 28, "Cat", 0), Vec2{});
    EXPECT_EQ(log.CountContaining("Fonts/NoSuchFont.ttf"), 1u);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(At(x, 24), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Opaque pictures are copied without blending; whatever can show what is below still blends.
TEST_F(SdlRendererTest, OnlyOpaquePicturesAtFullAlphaSkipBlending) {
    Image solid(4, 4, {0, 0, 255, 255});
    Image holed = solid;
    // Differs from the solid picture by this one pixel, which is enough to need blending for the
    // whole picture.
    holed.Set(0, 0, {0, 0, 255, 0});  // one clear pixel in the picture's top-left corner
    const TextureId opaque = renderer->CreateTexture(solid, "solid");
    const TextureId seeThrough = renderer->CreateTexture(holed, "holed");
    renderer->Clear({1, 0, 0, 1});
    QuadDraw q;
    q.texture = opaque;
    q.rect = {0, 0, 4, 4};
    renderer->DrawQuad(q);  // exact copy
    q.rect = {8, 0, 4, 4};
    q.color = {1, 1, 1, 0.5f};  // half see-through: must mix with the red below
    renderer->DrawQuad(q);
    q.texture = seeThrough;
    q.color = {1, 1, 1, 1};
    q.rect = {16, 0, 4, 4};
    renderer->DrawQuad(q);
    q.rect = {24, 0, 8, 8};  // scaled: through the software renderer's cached copy
    renderer->DrawQuad(q);
    q.texture = opaque;
    q.rect = {40, 0, 8, 8};
    q.color = {1, 1, 1, 0.5f};
    renderer->DrawQuad(q);
    // Four draws must let red through where they are see-through; this first one has to match
    // exactly, without rounding.
    EXPECT_EQ(At(1, 1), (Rgba8{0, 0, 255, 255}));
    const Rgba8 mixed = At(9, 1);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    // The clear pixel is in the top row, so it lands at y = 3 of the 4 x 4 square. In the 8 x 8
    // copy it covers x 24 to 25 and y 6 to 7, hence (24, 7) below.
    EXPECT_EQ(At(16, 3), (Rgba8{255, 0, 0, 255})) << "the clear pixel shows the red below";
    EXPECT_EQ(At(17, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(24, 7).r, 255) << "scaled, the clear corner still shows the red";
    EXPECT_NEAR(At(43, 3).r, 128, 2) << "scaled and half see-through";
}

TEST_F(SdlRendererTest, APictureUpdatedWithClearPixelsBlendsAgain) {
    Image solid(4, 4, {0, 255, 0, 255});
    const TextureId t = renderer->CreateTexture(solid, "solid");
    Image clear(4, 4, {0, 255, 0, 0});
    // The texture was opaque when made. If that were remembered past the update, the clear green
    // pixels would be copied over the red instead of leaving it.
    ASSERT_TRUE(renderer->UpdateTexture(t, clear));
    renderer->Clear({1, 0, 0, 1});
    QuadDraw q;
    q.texture = t;
    q.rect = {0, 0, 4, 4};
    renderer->DrawQuad(q);
    EXPECT_EQ(At(1, 1), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace platform
