/*
 * Checks where a quad's corners land and which part of the texture they carry, with numbers small
 * enough to work out by hand. One quad is changed step by step, from a plain source region to a
 * quarter turn to a mirrored whole texture, so later expectations rest on the fields set earlier.
 * The second test covers the turned centre and the size of the box around a turned picture.
 */
#include <gtest/gtest.h>

#include "platform/render/QuadGeometry.h"

namespace platform {
namespace {

void ExpectAt(const Vertex& v, Vec2 position, Vec2 uv, const char* what) {
    EXPECT_NEAR(v.position.x, position.x, 1e-4) << what;
    EXPECT_NEAR(v.position.y, position.y, 1e-4) << what;
    EXPECT_NEAR(v.uv.x, uv.x, 1e-6) << what;
    EXPECT_NEAR(v.uv.y, uv.y, 1e-6) << what;
}

TEST(QuadGeometry, CornersTurnAboutThePivotAndCarryTheSourceRegion) {
    QuadDraw q;
    q.source = {16, 0, 16, 32};  // the right half of a 32 x 32 texture
    q.rect = {10, 20, 4, 2};
    q.pivot = {0, 0};
    q.color = {1, 0, 0, 1};
    auto c = QuadGeometry::Corners(q, {32, 32});
    // Corners run bottom-left, bottom-right, top-right, top-left. Positions count upwards but
    // texture rows downwards, so the bottom has v = 1; u starts at 16 / 32 = 0.5.
    ExpectAt(c[0], {10, 20}, {0.5f, 1}, "bottom-left: the region's bottom row");
    ExpectAt(c[2], {14, 22}, {1, 0}, "top-right: the region's top row");
    EXPECT_EQ(c[1].color, (Color{1, 0, 0, 1}));

    q.rotation = 90;
    c = QuadGeometry::Corners(q, {32, 32});
    ExpectAt(c[1], {10, 24}, {1, 1}, "the bottom-right corner turned up about the pivot");
    ExpectAt(c[3], {8, 20}, {0.5f, 0}, "the top-left corner turned left");

    q.rotation = 0;
    q.flipX = true;
    // An empty source stands for the whole texture, so u runs over 0 to 1 again.
    q.source = {};
    c = QuadGeometry::Corners(q, {32, 32});
    ExpectAt(c[0], {10, 20}, {1, 1}, "mirrored: the texture's right edge on the left");
}

TEST(QuadGeometry, TurnedCentreAndBox) {
    QuadDraw q;
    q.rect = {0, 0, 10, 4};
    q.pivot = {0, 0};
    q.rotation = 90;
    // The centre (5, 2) turned a quarter anticlockwise about the corner lands on (-2, 5).
    const Vec2 centre = QuadGeometry::TurnedCenter(q);
    EXPECT_NEAR(centre.x, -2, 1e-4);
    EXPECT_NEAR(centre.y, 5, 1e-4);
    q.pivot = {5, 2};  // about its own centre it stays
    EXPECT_NEAR(QuadGeometry::TurnedCenter(q).x, 5, 1e-4);

    struct Case {
        float degrees;
        TextureSize box;
    };
    // At 45 degrees both sides are (10 + 4) * 0.7071 = 9.9, rounded to 10.
    const Case cases[] = {{0, {10, 4}}, {90, {4, 10}}, {180, {10, 4}}, {45, {10, 10}}};
    for (const Case& c : cases)
        EXPECT_EQ(QuadGeometry::TurnedBox(10, 4, c.degrees), c.box) << c.degrees;
}

}  // namespace
}  // namespace platform
