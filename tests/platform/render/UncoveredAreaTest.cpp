// What opaque rectangles leave of a target: the parts the scene renderer still clears.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/render/UncoveredArea.h"

namespace platform {
namespace {

// Overlapping rectangles would be counted twice, so the sum is the true area only for pieces that
// lie apart.
float AreaOf(std::span<const Rect> rects) {
    float area = 0;
    for (const Rect& r : rects)
        area += r.width * r.height;
    return area;
}

TEST(UncoveredAreaTest, LeavesExactlyWhatNoRectangleCovers) {
    constexpr ScreenSize kTarget{100, 50};
    struct Case {
        const char* name;
        std::vector<Rect> covering;
        std::vector<Rect> expected;
    };
    // In the half pixel case the rectangle spans 0.5 to 99.5, so columns 0 and 99 are only partly
    // covered and both stay whole in the result. The room spans 20 to 80 and reaches past the top
    // and bottom, which leaves a strip of 20 on either side.
    const Case cases[] = {
        {"nothing covers: the whole target", {}, {{0, 0, 100, 50}}},
        {"one rectangle over everything", {{-10, -10, 200, 100}}, {}},
        {"a room with black sides", {{20, -5, 60, 60}}, {{0, 0, 20, 50}, {80, 0, 20, 50}}},
        {"two floors one above the other, touching", {{0, 0, 100, 20}, {0, 20, 100, 30}}, {}},
        {"two floors with a gap between", {{0, 0, 100, 20}, {0, 30, 100, 20}}, {{0, 20, 100, 10}}},
        {"overlapping side by side", {{0, 0, 60, 50}, {40, 0, 60, 50}}, {}},
        {"half pixels do not count as covered",
         {{0.5f, 0, 99.0f, 50}},
         {{0, 0, 1, 50}, {99, 0, 1, 50}}},
        {"a short wall and a tall floor", {{0, 0, 100, 40}, {0, 40, 50, 10}}, {{50, 40, 50, 10}}},
        {"rectangles outside the target change nothing",
         {{-50, -50, 10, 10}, {200, 0, 5, 5}},
         {{0, 0, 100, 50}}},
    };
    // One object serves all the cases, so a result must not depend on what was computed before.
    UncoveredArea area;
    for (const Case& c : cases) {
        const auto got = area.Compute(c.covering, kTarget);
        // The order of the pieces is compared too, not just the area they cover.
        EXPECT_EQ(std::vector<Rect>(got.begin(), got.end()), c.expected) << c.name;
    }
}

TEST(UncoveredAreaTest, BrokenRectanglesAndEmptyTargetsCoverNothing) {
    UncoveredArea area;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Rect> broken = {{nan, 0, 100, 50}, {0, 0, -100, 50}, {0, 0, 100, 0}};
    // None of the three may cover anything, so the full 100 * 50 = 5000 remains.
    EXPECT_EQ(AreaOf(area.Compute(broken, {100, 50})), 5000.0f);
    EXPECT_TRUE(area.Compute({}, {0, 50}).empty());
}

// Many tiles in a grid with a hole: the gaps add up to the hole, whatever the order.
TEST(UncoveredAreaTest, TilesAddUpToTheirHoles) {
    std::vector<Rect> tiles;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (x == 3 && y == 7)
                continue;
            // The grid fills the target exactly: 10 * 54 = 540 and 10 * 96 = 960. The skipped tile
            // starts at 3 * 54 = 162 and 7 * 96 = 672.
            tiles.push_back({x * 54.0f, y * 96.0f, 54.0f, 96.0f});
        }
    }
    std::reverse(tiles.begin(), tiles.end());
    UncoveredArea area;
    const auto gaps = area.Compute(tiles, {540, 960});
    // The hole must come back as one rectangle, not as several pieces with the same area.
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0], (Rect{162, 672, 54, 96}));
}

}  // namespace
}  // namespace platform
