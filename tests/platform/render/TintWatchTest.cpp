/*
 * Checks the rule that decides whether a sprite's tint is in flux or steady. A watch is told when
 * each frame begins and is then asked about a sprite's geometry and tint, and its answer depends
 * on what it saw in earlier frames. The tests play short tint sequences through it, then check how
 * sprites are told apart and forgotten.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/TintWatch.h"

namespace platform {
namespace {

TransformKey Geometry(TextureId source, int width = 20) {
    TransformKey k;
    k.texture = source;
    k.source = {0, 0, 10, 10};
    k.width = width;
    k.height = 20;
    return k;
}

TEST(TintWatch, ASpriteChangesFromItsFirstNewTintUntilItHoldsOneForTwoFrames) {
    // One tint asked for per frame (0: the sprite is not drawn that frame).
    struct Case {
        const char* what;
        std::vector<std::uint32_t> tints;
        std::vector<bool> changing;
    };
    // In the fading case the last tint first appears in frame 2, still counts as changing in frame
    // 3 and is steady in frame 4. Stepping every other frame never holds a tint that long, so it
    // stays changing.
    const Case cases[] = {
        {"steady", {0x808080FF, 0x808080FF, 0x808080FF}, {false, false, false}},
        {"fading",
         {0xFFFFFFF0, 0xFFFFFFE0, 0xFFFFFFD0, 0xFFFFFFD0, 0xFFFFFFD0},
         {false, true, true, true, false}},
        {"a step every other frame",
         {0x101010FF, 0x101010FF, 0x202020FF, 0x202020FF, 0x303030FF},
         {false, false, true, true, true}},
        {"back after a long absence",
         {0x101010FF, 0, 0, 0, 0x202020FF},
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same geometry, so a shared watch would carry tints from one case
        // into the next.
        TintWatch watch;
        for (std::size_t f = 0; f < c.tints.size(); ++f) {
            // Runs for undrawn frames too, which is how an absence grows long.
            watch.BeginFrame();
            if (c.tints[f] == 0)
                continue;
            EXPECT_EQ(watch.Changing(Geometry(7), c.tints[f]), c.changing[f]) << "frame " << f;
        }
    }
}

TEST(TintWatch, SpritesOfOtherGeometryAreWatchedApartAndTheKeysTintIsIgnored) {
    TintWatch watch;
    TransformKey tinted = Geometry(7);
    tinted.tint = 0x12345678u;
    watch.BeginFrame();
    EXPECT_FALSE(watch.Changing(tinted, 0x808080FF));
    EXPECT_FALSE(watch.Changing(Geometry(7, 30), 0x404040FF));
    watch.BeginFrame();
    // True only if this key matches the tinted one above; otherwise it would be a first sight and
    // give false.
    EXPECT_TRUE(watch.Changing(Geometry(7), 0x909090FF));
    EXPECT_FALSE(watch.Changing(Geometry(7, 30), 0x404040FF));
    // More sprites than slots: the least recently seen is forgotten, nothing breaks.
    for (int i = 0; i < TintWatch::kSlots + 4; ++i)
        EXPECT_FALSE(watch.Changing(Geometry(100 + i), 0x808080FF));
    watch.BeginFrame();
    // Had the sprite kept its slot, the change from 0x909090FF would give true.
    EXPECT_FALSE(watch.Changing(Geometry(7), 0xA0A0A0FF));  // forgotten: seen afresh
}

}  // namespace
}  // namespace platform
