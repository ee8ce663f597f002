#include <gtest/gtest.h>

#include "platform/render/TurnWatch.h"

namespace platform {
namespace {

TransformKey Sprite(TextureId texture) {
    TransformKey k;
    k.texture = texture;
    k.source = {0, 0, 40, 40};
    k.width = k.height = 32;
    return k;
}

TEST(TurnWatchTest, ASpriteIsSteadyFromTheSecondFrameInARowAtOneTurn) {
    // Turns per frame of one sprite (-1: not drawn that frame), and whether it is steady.
    struct Case {
        const char* what;
        int turns[4];
        bool steady[4];
    };
    const Case cases[] = {
        {"held", {9, 9, 9, 9}, {false, true, true, true}},
        {"turning", {9, 10, 11, 12}, {false, false, false, false}},
        {"stops turning", {9, 10, 10, 10}, {false, false, true, true}},
        {"away a frame", {9, -1, 9, 9}, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        TurnWatch watch;
        for (int frame = 0; frame < 4; ++frame) {
            watch.BeginFrame();
            if (c.turns[frame] >= 0) {
                EXPECT_EQ(watch.Steady(Sprite(1), c.turns[frame]), c.steady[frame])
                    << c.what << ", frame " << frame;
            }
        }
    }
}

TEST(TurnWatchTest, SpritesOfOneGeometryAtTwoTurnsAreNotSteadyButOthersAre) {
    TurnWatch watch;
    for (int frame = 0; frame < 5; ++frame) {
        watch.BeginFrame();
        const bool a = watch.Steady(Sprite(1), 9);  // two coins alike, out of phase
        const bool b = watch.Steady(Sprite(1), 14);
        TransformKey other = Sprite(2);
        other.tint = 0x80808080u;  // the tint is no part of the geometry
        const bool c = watch.Steady(other, 9);
        EXPECT_FALSE(a || b) << frame;
        EXPECT_EQ(c, frame > 0) << frame;
    }
    // More sprites than slots: the least recently seen make room, and start again.
    for (int frame = 0; frame < 2; ++frame) {
        watch.BeginFrame();
        for (TextureId t = 10; t < 10 + TurnWatch::kSlots; ++t)
            EXPECT_EQ(watch.Steady(Sprite(t), 4), frame > 0) << t;
    }
    watch.BeginFrame();
    EXPECT_FALSE(watch.Steady(Sprite(2), 9));
}

}  // namespace
}  // namespace platform
