/*
 * Checks how a 540 x 960 picture is placed in windows of other shapes, and how window points lead
 * back to it. Fit gives the picture's rectangle, Fills tells whether that rectangle leaves no
 * bars, and WindowToLogical turns a window point into logical pixels. Each test runs a table of
 * named cases, and the name is printed when a case fails.
 */
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace platform {
namespace {

constexpr ScreenSize kLogical{540, 960};

TEST(Letterbox, FitsThePictureCentredWithBarsOnTheOtherSides) {
    struct Case {
        const char* name;
        int w, h;
        Rect expected;
    };
    // In the wide window the height decides: 1080 / 960 = 1.125, and 540 * 1.125 = 607.5 rounds to
    // 608, which leaves bars of 656 on either side.
    const Case cases[] = {
        {"same shape", 540, 960, {0, 0, 540, 960}},
        {"twice as large", 1080, 1920, {0, 0, 1080, 1920}},
        {"wide window: bars left and right", 1920, 1080, {(1920 - 608) / 2, 0, 608, 1080}},
        {"tall window: bars above and below", 540, 1200, {0, 120, 540, 960}},
        {"no area", 0, 960, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox::Fit(kLogical, c.w, c.h), c.expected) << c.name;
}

TEST(Letterbox, FillsOnlyWhereThereAreNoBarsToClear) {
    struct Case {
        const char* name;
        int w, h;
        bool fills;
    };
    // At 541 x 962 the width gives the smaller scale, 541 / 540, and the height of 961.8 rounds to
    // 962, so no bar is left.
    const Case cases[] = {
        {"same shape", 540, 960, true},
        {"twice as large", 1080, 1920, true},
        {"one pixel off rounds onto the window", 541, 962, true},
        {"wide window", 1920, 1080, false},
        {"tall window", 540, 1200, false},
        {"no area", 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox::Fills(Letterbox::Fit(kLogical, c.w, c.h), c.w, c.h), c.fills)
            << c.name;
}

TEST(Letterbox, WindowPointsBecomeLogicalPixelsWithYUp) {
    struct Case {
        const char* name;
        int w, h;
        Vec2 window;
        Vec2 logical;
    };
    // Points on a bar are not clamped. For x = 100 in the wide window, (100 - 656) * 540 / 608 =
    // -493.8158; 60 rows above the picture's top gives 960 + 60 = 1020.
    const Case cases[] = {
        {"top-left corner", 540, 960, {0, 0}, {0, 960}},
        {"bottom-right corner", 540, 960, {540, 960}, {540, 0}},
        {"scaled window centre", 1080, 1920, {540, 960}, {270, 480}},
        {"pillarboxed: the picture's left edge", 1920, 1080, {656, 540}, {0, 480}},
        {"on the left bar: outside the picture", 1920, 1080, {100, 540}, {-493.8158f, 480}},
        {"letterboxed: the top bar", 540, 1200, {270, 60}, {270, 1020}},
    };
    for (const Case& c : cases) {
        const Vec2 p = Letterbox::WindowToLogical(c.window, kLogical, c.w, c.h);
        EXPECT_NEAR(p.x, c.logical.x, 1e-3) << c.name;
        EXPECT_NEAR(p.y, c.logical.y, 1e-3) << c.name;
    }
    // A window without area has no scale to divide by, so the answer is the zero point.
    EXPECT_EQ(Letterbox::WindowToLogical({5, 5}, kLogical, 0, 0), Vec2{});
}

}  // namespace
}  // namespace platform
