#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

namespace platform {
namespace {

TEST(TextLayout, PlacesTheBlockByItsAnchorWithYUp) {
    const Rect box{100, 200, 300, 100};  // right 400, top 300
    const Vec2 size{60, 20};
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 280},    {TextAnchor::UpperCenter, 220, 280},
        {TextAnchor::UpperRight, 340, 280},   {TextAnchor::MiddleLeft, 100, 240},
        {TextAnchor::MiddleCenter, 220, 240}, {TextAnchor::MiddleRight, 340, 240},
        {TextAnchor::LowerLeft, 100, 200},    {TextAnchor::LowerCenter, 220, 200},
        {TextAnchor::LowerRight, 340, 200},
    };
    for (const Case& c : cases) {
        const Rect r = TextLayout::Place(size, box, c.anchor);
        EXPECT_EQ(r, (Rect{c.x, c.y, 60, 20})) << static_cast<int>(c.anchor);
    }
    // A block wider than its box overflows both sides evenly when centred.
    EXPECT_EQ(TextLayout::Place({400, 20}, box, TextAnchor::MiddleCenter).x, 50.0f);
    // An empty box anchors the block at its point.
    EXPECT_EQ(TextLayout::Place(size, {10, 10, 0, 0}, TextAnchor::MiddleCenter),
              (Rect{-20, 0, 60, 20}));
}

}  // namespace
}  // namespace platform
