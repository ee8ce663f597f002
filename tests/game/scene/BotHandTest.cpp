#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/main/BotHand.h"

namespace game::scene {
namespace {

// A cat that moves `step` a frame the way the hand says, aiming at a fixed x: holding a
// lane is a sway about it, as wide as the band (or what the cat covers while the hand
// holds), with a turn only every few frames, where turning whenever the aim crossed the
// cat turned every frame once a frame's way exceeded the band.
TEST(BotHandTest, HoldingALaneIsASwayWithFewTurns) {
    struct Case {
        const char* what;
        float step;  // world units a frame
        float band;
    };
    const std::vector<Case> cases = {
        {"slow, a band of two frames' way", 0.0044f, 0.0088f},
        {"fast, a band of two frames' way", 0.013f, 0.026f},
        {"fast, a band narrower than a frame's way", 0.013f, 0.008f},
        {"no band at all", 0.01f, 0.0f},
    };
    constexpr int kFrames = 600;
    for (const Case& c : cases) {
        BotHand hand;
        float x = 0.1f;
        const float aim = 0.0f;
        float widest = 0.0f;
        for (int f = 0; f < kFrames; ++f) {
            x += static_cast<float>(hand.Next(x, aim, c.band)) * c.step;
            if (f > 60)
                widest = std::max(widest, std::abs(x - aim));
        }
        EXPECT_LE(hand.Turns(), kFrames / BotHand::kMinHoldFrames) << c.what;
        EXPECT_GT(hand.Turns(), 10) << c.what << ": it still holds the lane";
        // Past the band by at most what the hand's hold lets the cat run.
        EXPECT_LE(widest, std::max(c.band, c.step * BotHand::kMinHoldFrames) + 2 * c.step)
            << c.what;
    }
}

TEST(BotHandTest, KeepsItsSideWhileThePlanAgreesAndTurnsWhenItLiesBehind) {
    BotHand hand;
    EXPECT_EQ(hand.Next(0.0f, 0.5f, 0.02f), 1) << "the first side is toward the aim";
    for (int f = 0; f < BotHand::kMinHoldFrames; ++f)
        EXPECT_EQ(hand.Next(0.0f, 0.5f, 0.02f), 1);
    // An aim that wavers about the cat within the band changes nothing.
    for (int f = 0; f < 20; ++f)
        EXPECT_EQ(hand.Next(0.0f, f % 2 == 0 ? 0.015f : -0.015f, 0.02f), 1) << f;
    EXPECT_EQ(hand.Turns(), 0);
    // Behind it by more than the band: it turns at once (held long enough) ...
    EXPECT_EQ(hand.Next(0.0f, -0.3f, 0.02f), -1);
    EXPECT_EQ(hand.Turns(), 1);
    // ... but not straight back, however the aim jumps, until the side has been held.
    for (int f = 1; f < BotHand::kMinHoldFrames; ++f)
        EXPECT_EQ(hand.Next(0.0f, 0.3f, 0.02f), -1) << f;
    EXPECT_EQ(hand.Next(0.0f, 0.3f, 0.02f), 1);
    EXPECT_EQ(hand.Turns(), 2);
    // Nothing it can read: the side it holds. A reset forgets it.
    EXPECT_EQ(hand.Next(NAN, 0.3f, 0.02f), 1);
    hand.Reset();
    EXPECT_EQ(hand.Side(), 0);
    EXPECT_EQ(hand.Turns(), 0);
    EXPECT_EQ(hand.Next(0.0f, -0.1f, -1.0f), -1) << "a negative band is none";
}

}  // namespace
}  // namespace game::scene
