/*
 * Tests the drawing layer from the bottom up: shapes as signed distances, the canvas that turns
 * those distances into pixels, and the glyphs built as shapes. Distances are negative inside and
 * positive outside, and the canvas tests rely on that sign and on the distance being in pixels.
 * The expected values are small enough to work out by hand. Files are written only to scratch
 * folders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "art/Glyphs.h"
#include "paint/Canvas.h"
#include "paint/Shape.h"

namespace artgen {
namespace {

// One point on each side of the outline, mostly close to it, so that a wrong size or position
// changes a sign.
struct ShapeCase {
    const char* name;
    Shape shape;
    Vec2 inside;
    Vec2 outside;
};

TEST(ShapeTest, PrimitivesAndCombinationsPutPointsOnTheRightSide) {
    const Vec2 tri[3] = {{10, 10}, {30, 10}, {20, 30}};
    // Radius 8 with centres 10 apart, so the circles overlap from x = 22 to 28 on their common
    // axis. (25, 20) is in both and (14, 20) only in the first.
    const Shape a = Shape::Circle({20, 20}, 8);
    const Shape b = Shape::Circle({30, 20}, 8);
    const std::vector<ShapeCase> cases = {
        {"circle", Shape::Circle({20, 20}, 10), {27, 20}, {31, 20}},
        {"ellipse", Shape::Ellipse({20, 20}, {15, 5}), {33, 20}, {20, 26}},
        {"rect", Shape::Rect({20, 20}, {10, 4}), {29, 23}, {20, 25}},
        {"rounded rect corner", Shape::Rect({20, 20}, {10, 10}, 6), {25, 25}, {29.5f, 29.5f}},
        {"capsule", Shape::Capsule({10, 10}, {30, 10}, 3), {20, 12}, {20, 14}},
        {"polygon", Shape::Polygon(tri), {20, 15}, {12, 25}},
        {"star", Shape::Star({20, 20}, 10, 4, 5), {20, 12}, {27, 15}},
        {"heart", Shape::Heart({20, 20}, 10), {20, 22}, {20, 7}},
        {"union", a | b, {34, 20}, {20, 30}},
        {"intersection", a & b, {25, 20}, {15, 20}},
        {"difference", a - b, {14, 20}, {25, 20}},
        {"grown", a.Grow(3), {30, 20}, {32, 20}},
        {"shell", a.Shell(2), {28, 20}, {20, 20}},
        {"moved", a.Move({10, 0}), {37, 20}, {11, 20}},
        {"rotated",
         Shape::Rect({20, 20}, {10, 2}).Rotate(std::numbers::pi_v<float> / 2, {20, 20}),
         {20, 29},
         {29, 20}},
        {"scaled", a.Scale(2, {20, 20}), {34, 20}, {37, 20}},
        {"mirrored", Shape::Circle({10, 20}, 3).MirrorX(20), {30, 20}, {10, 20}},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_LT(c.shape.Distance(c.inside), 0.0f) << c.name;
        EXPECT_GT(c.shape.Distance(c.outside), 0.0f) << c.name;
        // The box may be larger than the shape but must not cut into it, so only the inside point
        // is tested. The outside point can lie in the box, as (29.5, 29.5) does at the rounded
        // corner.
        const Bounds& box = c.shape.Area();
        EXPECT_LE(box.min.x, c.inside.x) << c.name;
        EXPECT_GE(box.max.x, c.inside.x) << c.name;
        EXPECT_LE(box.min.y, c.inside.y) << c.name;
        EXPECT_GE(box.max.y, c.inside.y) << c.name;
    }
}

TEST(ShapeTest, DistancesAreInPixels) {
    // The canvas turns distance into a one-pixel edge, so distances must be true pixels.
    EXPECT_NEAR(Shape::Circle({0, 0}, 5).Distance({8, 0}), 3.0f, 1e-4f);
    // The second argument is half the size: the edge is at y = 2, and 5 - 2 = 3.
    EXPECT_NEAR(Shape::Rect({0, 0}, {4, 2}).Distance({0, 5}), 3.0f, 1e-4f);
    // Has a wider tolerance than the other shapes; the exact value is 13 - 10 = 3.
    EXPECT_NEAR(Shape::Ellipse({0, 0}, {10, 4}).Distance({13, 0}), 3.0f, 0.2f);
    // Scaling has to scale the distance as well: the radius becomes 10 and 13 - 10 = 3. Scaling
    // only the point would give 6.5 - 5 = 1.5.
    EXPECT_NEAR(Shape::Circle({0, 0}, 5).Scale(2, {0, 0}).Distance({13, 0}), 3.0f, 1e-4f);
    // Two points enclose nothing, so the shape must be far from everywhere, even from its own
    // corner.
    EXPECT_GT(Shape::Polygon(std::vector<Vec2>{{0, 0}, {1, 1}}).Distance({0, 0}), 1000.0f);
}

TEST(CanvasTest, FillsWithSmoothEdgesAndSourceOver) {
    Canvas c(20, 20);
    c.Fill(Shape::Circle({10, 10}, 6), Rgba{0, 0, 1, 1});
    EXPECT_FLOAT_EQ(c.Pixel(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(c.Pixel(10, 10).b, 1.0f);
    EXPECT_FLOAT_EQ(c.Pixel(1, 1).a, 0.0f);
    // A pixel the edge runs through is partly covered.
    const float edge = c.Pixel(15, 10).a;
    // Strictly between the two: a hard-edged fill would give exactly 0 or 1.
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    // Half-transparent red over opaque blue.
    c.Fill(Shape::Rect({10, 10}, {3, 3}), Rgba{1, 0, 0, 0.5f});
    const Rgba mixed = c.Pixel(10, 10);
    // Red is 1 x 0.5, blue keeps 1 x (1 - 0.5), and alpha is 0.5 + 1 x 0.5 = 1.
    EXPECT_NEAR(mixed.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.a, 1.0f, 1e-5f);
}

TEST(CanvasTest, ClippedFillStaysInsideTheClip) {
    Canvas c(20, 20);
    // The rectangle covers the whole canvas, so the clip alone keeps (15, 15) empty.
    c.FillClipped(Shape::Rect({10, 10}, {10, 10}), Shape::Circle({5, 5}, 3), Rgba{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(c.Pixel(5, 5).a, 1.0f);
    EXPECT_FLOAT_EQ(c.Pixel(15, 15).a, 0.0f);
}

// Two opposite corners in different colours on a canvas that is not square, so a wrong direction
// or swapped sides shows up. The turn is clockwise: (x, y) goes to (1 - y, x).
TEST(CanvasTest, TurnsFlipsAndScalesMovePixelsWhereExpected) {
    Canvas c(4, 2);
    c.SetPixel(0, 0, Rgba{1, 0, 0, 1});
    c.SetPixel(3, 1, Rgba{0, 1, 0, 1});
    const Canvas turned = c.Rotated90();
    ASSERT_EQ(turned.Width(), 2);
    ASSERT_EQ(turned.Height(), 4);
    EXPECT_FLOAT_EQ(turned.Pixel(1, 0).r, 1.0f);  // top-left went to the top-right
    EXPECT_FLOAT_EQ(turned.Pixel(0, 3).g, 1.0f);  // bottom-right went to the bottom-left
    const Canvas flipped = c.FlippedX();
    EXPECT_FLOAT_EQ(flipped.Pixel(3, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(flipped.Pixel(0, 1).g, 1.0f);
    // The left 2x2 block has one opaque red pixel and three clear ones: alpha is 1/4, while the
    // colour is averaged by alpha and stays 1. A plain average would darken it to 0.25.
    const Canvas small = c.Downscaled(2);
    ASSERT_EQ(small.Width(), 2);
    ASSERT_EQ(small.Height(), 1);
    EXPECT_NEAR(small.Pixel(0, 0).a, 0.25f, 1e-5f);
    EXPECT_NEAR(small.Pixel(0, 0).r, 1.0f, 1e-5f);  // straight colour of the one red pixel
    const Canvas big = c.Resized(8, 4);
    EXPECT_EQ(big.Width(), 8);
    EXPECT_GT(big.Pixel(0, 0).a, 0.5f);
}

TEST(CanvasTest, PngRoundTripKeepsSizeAndColour) {
    test::ScratchFolder dir;
    Canvas c(5, 3);
    c.SetPixel(1, 1, Rgba{0.2f, 0.4f, 0.6f, 0.5f});
    c.SetPixel(4, 2, Rgba{1, 1, 1, 1});
    std::string error;
    const std::string path = (dir.Path() / "pic.png").string();
    ASSERT_TRUE(c.SavePng(path, error)) << error;
    const auto back = Canvas::LoadPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_NEAR(back->Pixel(1, 1).r, 0.2f, 1.0f / 255 + 0.003f);
    // 0.5 falls between two 8-bit steps (127.5), so the value read back cannot be exact.
    EXPECT_NEAR(back->Pixel(1, 1).a, 0.5f, 1.0f / 255);
    EXPECT_FLOAT_EQ(back->Pixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(back->Pixel(4, 2).g, 1.0f);
}

TEST(CanvasTest, LoadingABrokenOrMissingPngSaysWhy) {
    test::ScratchFolder dir;
    const auto junk = dir.Path() / "junk.png";
    std::ofstream(junk) << "not a picture";
    std::string error;
    EXPECT_FALSE(Canvas::LoadPng(junk.string(), error));
    EXPECT_FALSE(error.empty());
    // The message of the first failure would otherwise satisfy the second check.
    error.clear();
    EXPECT_FALSE(Canvas::LoadPng((dir.Path() / "none.png").string(), error));
    EXPECT_FALSE(error.empty());
    // Saving does not create missing folders; it must report failure.
    EXPECT_FALSE(Canvas(2, 2).SavePng((dir.Path() / "no" / "such" / "dir.png").string(), error));
}

TEST(GlyphsTest, EveryCharacterIsItsOwnVisibleShape) {
    const std::string chars = "0123456789+x";
    std::vector<std::vector<float>> seen;
    for (char ch : chars) {
        Canvas c(24, 24);
        c.Fill(Glyphs::Text(std::string(1, ch), {2, 2}, 20, 3), Rgba{1, 1, 1, 1});
        // The alpha values row by row, 24 x 24 = 576 of them, serve as the character's
        // fingerprint.
        std::vector<float> alpha;
        float ink = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                alpha.push_back(c.Pixel(x, y).a);
                ink += c.Pixel(x, y).a;
                // The outermost ring of pixels has to be exactly empty, so even a faint soft edge
                // there fails.
                if (x < 1 || y < 1 || x > 22 || y > 22) {
                    EXPECT_EQ(c.Pixel(x, y).a, 0.0f)
                        << ch << " leaves its box at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(ink, 20.0f) << ch;
        // Compared with every earlier character, so each pair is checked once. One differing pixel
        // is enough to pass.
        for (const auto& other : seen) {
            EXPECT_NE(other, alpha) << ch << " looks like an earlier character";
        }
        seen.push_back(alpha);
    }
    EXPECT_FLOAT_EQ(Glyphs::Width("", 10), 0.0f);
    EXPECT_GT(Glyphs::Width("+9", 10), Glyphs::Width("9", 10));
}

}  // namespace
}  // namespace artgen
