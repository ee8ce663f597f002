#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/render/TransformCache.h"

namespace platform {
namespace {

TransformKey Key(TextureId source, int angle = 0) {
    TransformKey k;
    k.texture = source;
    k.source = {0, 0, 10, 10};
    k.width = k.height = 20;
    k.quarterDegrees = angle;
    return k;
}

TEST(TransformCache, TurnsAreKeyedToTheNearestQuarterDegreeWithinOneTurn) {
    struct Case {
        float degrees;
        int steps;
    };
    const Case cases[] = {{0, 0},   {0.1f, 0},   {0.13f, 1},   {90, 360},
                          {360, 0}, {-90, 1080}, {720.25f, 1}, {-0.1f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TransformKey::QuarterDegrees(c.degrees), c.steps) << c.degrees;
    EXPECT_EQ(TransformKey::QuarterDegrees(std::numeric_limits<float>::quiet_NaN()), 0);
}

class TransformCacheTest : public ::testing::Test {
protected:
    std::vector<TextureId> released;
    TransformCache cache{1 << 20, [this](TextureId t) { released.push_back(t); }};
};

TEST_F(TransformCacheTest, MakesAFewEntriesAFrameAndDropsIdleOnes) {
    cache.BeginFrame();
    for (int i = 0; i < TransformCache::kNewPerFrame; ++i) {
        ASSERT_TRUE(cache.MayAdd());
        cache.Add(Key(1, i), {static_cast<TextureId>(100 + i), {20, 20}});
    }
    EXPECT_FALSE(cache.MayAdd()) << "the frame's budget is spent";
    EXPECT_NE(cache.Find(Key(1, 3)), nullptr);
    cache.BeginFrame();
    EXPECT_TRUE(cache.MayAdd());

    // Keep one entry in use; the others go after kIdleFrames frames without a look.
    for (std::uint64_t f = 0; f <= TransformCache::kIdleFrames; ++f) {
        ASSERT_NE(cache.Find(Key(1, 0)), nullptr);
        cache.BeginFrame();
    }
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(released.size(), static_cast<std::size_t>(TransformCache::kNewPerFrame - 1));
    EXPECT_EQ(std::count(released.begin(), released.end(), 100u), 0);
}

TEST_F(TransformCacheTest, ACopyNotUsedAgainInTheNextFrameGoesThenAndOneInUseStays) {
    // A panel growing as a screen opens: a new size every frame, each drawn once.
    for (int frame = 0; frame < 10; ++frame) {
        cache.BeginFrame();
        if (frame == 0)
            cache.Add(Key(1, 0), {100, {20, 20}});
        else
            ASSERT_NE(cache.Find(Key(1, 0)), nullptr) << "frame " << frame;
        cache.Add(Key(2, frame), {static_cast<TextureId>(200 + frame), {20, 20}});
        EXPECT_LE(cache.Count(), 3u) << "frame " << frame;
    }
    // The panel's sizes but the last two have gone; the copy drawn every frame has not.
    EXPECT_EQ(released.size(), 8u);
    EXPECT_EQ(std::count(released.begin(), released.end(), 100u), 0);
    EXPECT_NE(cache.Find(Key(2, 9)), nullptr);
}

TEST_F(TransformCacheTest, SmallCopiesDrawnInSeveralFramesComeBackLater) {
    // The frames of a run animation: each drawn a few frames a cycle, the cycle longer than
    // kIdleFrames. A large copy, or one drawn in a single frame after its first, still goes.
    struct Case {
        TextureId texture;
        TextureSize size;
        int framesDrawn;
        bool kept;
    };
    const Case cases[] = {
        {1, {49, 70}, 3, true}, {2, {200, 100}, 3, false}, {3, {49, 70}, 2, false}};
    cache.BeginFrame();
    for (const Case& c : cases)
        cache.Add(Key(c.texture), {static_cast<TextureId>(100 + c.texture), c.size});
    for (int frame = 1; frame < 3; ++frame) {
        cache.BeginFrame();
        for (const Case& c : cases) {
            if (frame < c.framesDrawn) {
                ASSERT_NE(cache.Find(Key(c.texture)), nullptr);
            }
        }
    }
    for (std::uint64_t f = 0; f < TransformCache::kIdleFrames * 3; ++f)
        cache.BeginFrame();
    for (const Case& c : cases)
        EXPECT_EQ(cache.Find(Key(c.texture)) != nullptr, c.kept) << c.texture;
    for (std::uint64_t f = 0; f <= TransformCache::kSteadyIdleFrames; ++f)
        cache.BeginFrame();
    EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(TransformCacheTest, StaysWithinItsBytesAndForgetsCopiesOfAReleasedSource) {
    TransformCache small(2 * 20 * 20 * 4, [this](TextureId t) { released.push_back(t); });
    small.BeginFrame();
    small.Add(Key(1, 0), {10, {20, 20}});
    small.BeginFrame();
    ASSERT_NE(small.Find(Key(1, 0)), nullptr);
    small.Add(Key(2, 0), {20, {20, 20}});
    small.BeginFrame();
    ASSERT_NE(small.Find(Key(1, 0)), nullptr);  // now the older one is 2's
    small.Add(Key(3, 0), {30, {20, 20}});
    EXPECT_EQ(released, (std::vector<TextureId>{20}));
    EXPECT_EQ(small.Bytes(), 2u * 20 * 20 * 4);

    small.Add(Key(3, 8), {31, {20, 20}});
    small.ForgetSource(3);
    EXPECT_EQ(small.Find(Key(3, 0)), nullptr);
    EXPECT_EQ(small.Find(Key(3, 8)), nullptr);
    EXPECT_NE(std::find(released.begin(), released.end(), 31u), released.end());
}

}  // namespace
}  // namespace platform
