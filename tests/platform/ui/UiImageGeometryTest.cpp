/*
 * Checks how an image's look (rectangle, sprite, colour, fill, rotation) becomes a list of
 * textured quads. Each test fills a UiImageLook, calls UiImageGeometry::Build and compares screen
 * rectangles and texture regions. Screen y grows upwards while texture rows count from the top, so
 * the bottom of an image comes from the last rows of its region. The look holds a plain pointer to
 * its sprite, so the sprite must live until Build returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiImageGeometry.h"

namespace platform {
namespace {

// A 100 x 60 picture at (10, 20) of its texture with a 10 / 20 / 30 / 5 (left, bottom,
// right, top) border.
Sprite Framed() {
    Sprite s;
    s.texture = 7;
    s.rect = {10, 20, 100, 60};
    s.border = {10, 20, 30, 5};
    return s;
}

// Keeps the order in which the quads were built, so a comparison with a list checks that order as
// well as the geometry.
std::vector<Rect> Rects(const UiImageQuads& q) {
    std::vector<Rect> out;
    for (const QuadDraw& d : q.Quads())
        out.push_back(d.rect);
    return out;
}

// Regions come out as x, y, width, height in whole texture pixels, which allows exact comparison
// even where the screen rectangles are fractional.
std::vector<std::vector<int>> Sources(const UiImageQuads& q) {
    std::vector<std::vector<int>> out;
    for (const QuadDraw& d : q.Quads())
        out.push_back({d.source.x, d.source.y, d.source.width, d.source.height});
    return out;
}

TEST(UiImageGeometry, PlainColourAndSimpleSpriteFillTheRectangle) {
    UiImageLook look;
    look.rect = {5, 6, 50, 40};
    look.color = {1, 0, 0, 0.5f};
    UiImageQuads plain = UiImageGeometry::Build(look);
    // Fatal on purpose: the lines below read quads[0], which means nothing if no quad was built.
    ASSERT_EQ(plain.count, 1u);
    EXPECT_EQ(plain.quads[0].texture, kNoTexture);
    EXPECT_EQ(plain.quads[0].rect, (Rect{5, 6, 50, 40}));
    EXPECT_FLOAT_EQ(plain.quads[0].color.a, 0.5f);

    Sprite s;
    s.texture = 3;
    s.rect = {0, 0, 20, 10};
    look.sprite = &s;
    UiImageQuads one = UiImageGeometry::Build(look);
    ASSERT_EQ(one.count, 1u);
    EXPECT_EQ(one.quads[0].texture, 3u);
    EXPECT_EQ(Sources(one), (std::vector<std::vector<int>>{{0, 0, 20, 10}}));
}

TEST(UiImageGeometry, DrawsNothingWhenThereIsNothingToSee) {
    // A sprite without a texture draws nothing, unlike a null sprite, which draws a plain coloured
    // rectangle as in the test above.
    Sprite lost;  // its picture failed to load
    lost.rect = {0, 0, 8, 8};
    struct Case {
        const char* what;
        UiImageLook look;
    };
    const Case cases[] = {
        {"transparent", {{0, 0, 10, 10}, nullptr, {1, 1, 1, 0}}},
        {"no width", {{0, 0, 0, 10}}},
        {"no height", {{0, 0, 10, -2}}},
        {"no texture", {{0, 0, 10, 10}, &lost}},
        {"filled to 0", {{0, 0, 10, 10}, nullptr, Color::White(), FillMethod::Vertical, 0.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiImageGeometry::Build(c.look).count, 0u) << c.what;
}

// The borders keep their pixel size, and the middle takes what is left. Across, 200 - 10 - 30 =
// 160 on screen comes from 100 - 10 - 30 = 60 in the texture; upwards, 100 - 20 - 5 = 75 comes
// from 60 - 20 - 5 = 35.
TEST(UiImageGeometry, NineSliceKeepsCornersAndStretchesTheRest) {
    const Sprite s = Framed();
    UiImageLook look;
    look.sprite = &s;
    look.rect = {0, 0, 200, 100};
    const UiImageQuads q = UiImageGeometry::Build(look);
    ASSERT_EQ(q.count, 9u);
    // Rows bottom to top on the screen, columns left to right.
    EXPECT_EQ(Rects(q), (std::vector<Rect>{{0, 0, 10, 20},
                                           {10, 0, 160, 20},
                                           {170, 0, 30, 20},
                                           {0, 20, 10, 75},
                                           {10, 20, 160, 75},
                                           {170, 20, 30, 75},
                                           {0, 95, 10, 5},
                                           {10, 95, 160, 5},
                                           {170, 95, 30, 5}}));
    // The screen's bottom row is the region's last texture rows (rows run from the top).
    EXPECT_EQ(Sources(q), (std::vector<std::vector<int>>{{10, 60, 10, 20},
                                                         {20, 60, 60, 20},
                                                         {80, 60, 30, 20},
                                                         {10, 25, 10, 35},
                                                         {20, 25, 60, 35},
                                                         {80, 25, 30, 35},
                                                         {10, 20, 10, 5},
                                                         {20, 20, 60, 5},
                                                         {80, 20, 30, 5}}));
}

TEST(UiImageGeometry, SliceBordersFollowTheCanvasScaleAndShrinkToFit) {
    const Sprite s = Framed();
    UiImageLook look;
    look.sprite = &s;
    look.rect = {0, 0, 300, 200};
    look.canvasScale = 2.0f;
    UiImageQuads scaled = UiImageGeometry::Build(look);
    ASSERT_EQ(scaled.count, 9u);
    // At scale 2 the borders 10, 20, 30, 5 become 20, 40, 60, 10. The top-right corner therefore
    // starts at 300 - 60 = 240 and 200 - 10 = 190.
    EXPECT_EQ(scaled.quads[0].rect, (Rect{0, 0, 20, 40}));
    EXPECT_EQ(scaled.quads[8].rect, (Rect{240, 190, 60, 10}));

    // 20 wide for borders of 10 + 30: both shrink by half and the middle column vanishes.
    look.canvasScale = 1.0f;
    look.rect = {0, 0, 20, 100};
    const UiImageQuads narrow = UiImageGeometry::Build(look);
    // Two columns by three rows. Shrinking works per axis: the bottom border stays 20 high because
    // 20 + 5 fits in 100, while the side borders become 5 and 15.
    ASSERT_EQ(narrow.count, 6u);
    EXPECT_EQ(narrow.quads[0].rect, (Rect{0, 0, 5, 20}));
    EXPECT_EQ(narrow.quads[1].rect, (Rect{5, 0, 15, 20}));
    // A column squeezed to nothing has to be left out altogether, not emitted as quads of zero
    // width.
    for (const QuadDraw& d : narrow.Quads())
        EXPECT_GT(d.rect.width, 0.0f);
}

TEST(UiImageGeometry, PreserveAspectCentresTheLargestFit) {
    Sprite s;
    s.texture = 1;
    s.rect = {0, 0, 40, 20};
    UiImageLook look;
    look.sprite = &s;
    look.preserveAspect = true;
    look.rect = {0, 0, 100, 100};
    // The sprite is 2:1, so the width limits it: 100 x 50, with the spare 50 split evenly below
    // and above.
    EXPECT_EQ(UiImageGeometry::Build(look).quads[0].rect, (Rect{0, 25, 100, 50}));
    look.rect = {10, 0, 100, 20};
    // Now the height limits it: 40 x 20, with the spare 60 split evenly, so x = 10 + 30 = 40.
    EXPECT_EQ(UiImageGeometry::Build(look).quads[0].rect, (Rect{40, 0, 40, 20}));

    const Sprite framed = Framed();
    look.sprite = &framed;
    look.rect = {0, 0, 300, 100};
    EXPECT_EQ(UiImageGeometry::Build(look).count, 9u) << "a sliced sprite stretches";
}

TEST(UiImageGeometry, FillCutsQuadsAndTheirTextureRegions) {
    Sprite s;
    s.texture = 2;
    s.rect = {0, 10, 200, 40};
    UiImageLook look;
    look.sprite = &s;
    look.rect = {0, 0, 100, 20};
    look.fillMethod = FillMethod::Horizontal;
    look.fillAmount = 0.25f;
    UiImageQuads h = UiImageGeometry::Build(look);
    ASSERT_EQ(h.count, 1u);
    // The same share is cut from screen and texture: 25 of 100 units and 50 of 200 pixels. Cutting
    // only the rectangle would squeeze the whole picture into it.
    EXPECT_EQ(h.quads[0].rect, (Rect{0, 0, 25, 20}));
    EXPECT_EQ(Sources(h), (std::vector<std::vector<int>>{{0, 10, 50, 40}}));

    // Vertical keeps the bottom: the region's last rows.
    look.fillMethod = FillMethod::Vertical;
    UiImageQuads v = UiImageGeometry::Build(look);
    ASSERT_EQ(v.count, 1u);
    // fillAmount is still 0.25, so 5 of 20 units remain. The region keeps 10 of its 40 rows and
    // starts at 10 + 30 = 40.
    EXPECT_EQ(v.quads[0].rect, (Rect{0, 0, 100, 5}));
    EXPECT_EQ(Sources(v), (std::vector<std::vector<int>>{{0, 40, 200, 10}}));

    // A sliced gauge 60 % full: the right column is gone, the middle one cut.
    const Sprite framed = Framed();
    look.sprite = &framed;
    look.rect = {0, 0, 200, 100};
    look.fillMethod = FillMethod::Horizontal;
    look.fillAmount = 0.6f;
    const UiImageQuads g = UiImageGeometry::Build(look);
    // The cut lies at 200 * 0.6 = 120. The right column starts at 170 and drops out, which leaves
    // two columns by three rows.
    ASSERT_EQ(g.count, 6u);
    for (const QuadDraw& d : g.Quads())
        EXPECT_LE(d.rect.x + d.rect.width, 120.0f + 1e-4f);
    // quads[1] is the bottom middle piece. It starts at 10 and would reach 170, so the cut at 120
    // leaves 110 of its 160 units.
    EXPECT_FLOAT_EQ(g.quads[1].rect.width, 110.0f);
    // 60 * 110 / 160 = 41.25, which ends up as 41 whole pixels.
    EXPECT_EQ(g.quads[1].source.width, 41);  // 60 texture pixels for 160: 110 of them
}

// An amount of 0 hides the image only together with a fill method, as the "filled to 0" case above
// shows; alone it has no effect.
TEST(UiImageGeometry, FillAmountIgnoredWithoutAFillMethod) {
    UiImageLook look;
    look.rect = {0, 0, 10, 10};
    look.fillAmount = 0.0f;
    EXPECT_EQ(UiImageGeometry::Build(look).count, 1u);
}

TEST(UiImageGeometry, RotationTurnsEveryPieceAboutTheImageCentre) {
    const Sprite framed = Framed();
    Sprite plain;
    plain.texture = 3;
    plain.rect = {0, 0, 20, 10};
    UiImageLook look;
    look.rect = {100, 200, 200, 100};
    look.rotation = -11.3f;
    look.flipY = true;
    // The cast gives both list elements the same type. &plain is a Sprite* and &framed a const
    // Sprite*, and the loop cannot deduce one list type from a mix.
    for (const Sprite* s : {static_cast<const Sprite*>(&plain), &framed}) {
        look.sprite = s;
        const UiImageQuads q = UiImageGeometry::Build(look);
        ASSERT_GT(q.count, 0u);
        // All pieces must share one turning point or a sliced image would come apart. The
        // bottom-left corner piece at (100, 200) needs the pivot (100, 50), while the top-right
        // one at (270, 295) needs (-70, -45), outside its own rectangle.
        for (const QuadDraw& d : q.Quads()) {
            EXPECT_FLOAT_EQ(d.rotation, -11.3f);
            // The pivot is relative to each quad, and lands on the image's centre (200, 250).
            EXPECT_FLOAT_EQ(d.rect.x + d.pivot.x, 200.0f);
            EXPECT_FLOAT_EQ(d.rect.y + d.pivot.y, 250.0f);
            EXPECT_EQ(d.flipY, s == &plain) << "a sliced image keeps its corners in place";
            EXPECT_FALSE(d.flipX);
        }
    }
    look.rotation = 0.0f;
    look.sprite = &plain;
    const UiImageQuads upright = UiImageGeometry::Build(look);
    EXPECT_FLOAT_EQ(upright.quads[0].rotation, 0.0f);
}

}  // namespace
}  // namespace platform
