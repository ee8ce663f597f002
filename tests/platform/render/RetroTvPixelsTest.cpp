// The retro television's processor pass on small pictures with known pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <vector>

#include "platform/render/RetroTvPixels.h"

namespace platform {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255};

std::uint32_t At(const std::vector<std::uint32_t>& lookup, int width, int x, int y) {
    return lookup[static_cast<std::size_t>(y) * width + x];
}

TEST(RetroTvPixelsTest, AFlatTubeIsTheIdentityAndABulgingOneBlackensTheRimButKeepsTheMiddle) {
    std::vector<std::uint32_t> lookup;
    RetroTvPixels::Warp(lookup, 60, 40, 0.0f);
    ASSERT_EQ(lookup.size(), 60u * 40u);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(At(lookup, 60, x, y), static_cast<std::uint32_t>(y << 16 | x))
                << x << "," << y;

    RetroTvPixels::Warp(lookup, 60, 40, 1.0f);
    ASSERT_EQ(lookup.size(), 60u * 40u);
    EXPECT_EQ(At(lookup, 60, 0, 0), RetroTvPixels::kOutside);
    EXPECT_EQ(At(lookup, 60, 59, 39), RetroTvPixels::kOutside);
    EXPECT_EQ(At(lookup, 60, 0, 20), RetroTvPixels::kOutside);  // the edges bow in too
    EXPECT_EQ(At(lookup, 60, 30, 20), static_cast<std::uint32_t>(20 << 16 | 30));
    // Off the middle, the screen shows picture pixels further out than itself.
    const std::uint32_t e = At(lookup, 60, 50, 20);
    ASSERT_NE(e, RetroTvPixels::kOutside);
    EXPECT_GT(static_cast<int>(e & 0xFFFF), 50);
    EXPECT_EQ(static_cast<int>(e >> 16), 20);
}

TEST(RetroTvPixelsTest, SizesItCannotIndexLeaveTheLookupEmpty) {
    std::vector<std::uint32_t> lookup{1, 2, 3};
    for (const auto& [w, h] : {std::pair{0, 10}, {10, -1}, {70000, 2}}) {
        RetroTvPixels::Warp(lookup, w, h, 0.5f);
        EXPECT_TRUE(lookup.empty()) << w << " x " << h;
    }
}

class RetroTvProcessTest : public ::testing::Test {
protected:
    // A white column at x = 5 on black, half transparent so the output's alpha shows.
    void SetUp() override {
        source = Image(12, 3, {0, 0, 0, 128});
        for (int y = 0; y < 3; ++y)
            source.Set(5, y, {255, 255, 255, 128});
    }
    Image source;
    Image out;
    const std::vector<std::uint32_t> flat;
};

TEST_F(RetroTvProcessTest, TheShiftSendsRedLeftAndBlueRightAndTheEdgesKeepTheirOwnPixel) {
    RetroTvPixels::Process(source, out, 2, flat, nullptr, {});
    ASSERT_EQ(out.Width(), 12);
    EXPECT_EQ(out.At(3, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.At(5, 1), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(out.At(7, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(out.At(4, 1), kBlack);
    // A bright right edge: the last two columns have no pixel two to the right.
    source.Set(11, 0, {200, 100, 50, 255});
    RetroTvPixels::Process(source, out, 2, flat, nullptr, {});
    EXPECT_EQ(out.At(11, 0), (Rgba8{200, 100, 0, 255}));  // its blue came from x = 9
    EXPECT_EQ(out.At(9, 0).r, 200);

    RetroTvPixels::Process(source, out, 0, flat, nullptr, {});
    EXPECT_EQ(out.At(5, 2), (Rgba8{255, 255, 255, 255}));
}

// Without the tube the split runs on whole rows; through the identity tube it runs pixel by
// pixel. Both must give the same picture for every shift, either way and past the edges.
TEST_F(RetroTvProcessTest, TheRowSplitMatchesThePixelByPixelOneForEveryShift) {
    Image noisy(37, 5);
    std::uint32_t v = 12345;
    for (int y = 0; y < noisy.Height(); ++y) {
        for (int x = 0; x < noisy.Width(); ++x) {
            v = v * 1103515245u + 12345u;
            noisy.Set(x, y,
                      {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                       static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v)});
        }
    }
    std::vector<std::uint32_t> identity;
    RetroTvPixels::Warp(identity, noisy.Width(), noisy.Height(), 0.0f);
    Image byPixels;
    for (int shift : {-40, -37, -36, -3, -1, 1, 2, 3, 18, 36, 37, 40}) {
        RetroTvPixels::Process(noisy, out, shift, flat, nullptr, {});
        RetroTvPixels::Process(noisy, byPixels, shift, identity, nullptr, {});
        EXPECT_TRUE(std::equal(out.Bytes().begin(), out.Bytes().end(), byPixels.Bytes().begin(),
                               byPixels.Bytes().end()))
            << "shift " << shift;
    }
}

TEST_F(RetroTvProcessTest, TheMaskMultipliesAndTheGrainAddsUpToWhite) {
    struct Case {
        std::uint8_t mask, grain;
        int strength;
        std::uint8_t whiteOut, blackOut;
    } cases[] = {
        {255, 0, 0, 255, 0},       {128, 0, 0, 128, 0},     {0, 0, 0, 0, 0},
        {255, 200, 255, 255, 200}, {128, 255, 64, 192, 64}, {0, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const Image mask(12, 3, {c.mask, c.mask, c.mask, 255});
        const Image tile(4, 4, {c.grain, c.grain, c.grain, 255});
        RetroTvPixels::Process(source, out, 0, flat, &mask, {&tile, 1, 3, c.strength});
        EXPECT_EQ(out.At(5, 1), (Rgba8{c.whiteOut, c.whiteOut, c.whiteOut, 255}))
            << int{c.mask} << " " << int{c.grain};
        EXPECT_EQ(out.At(0, 1), (Rgba8{c.blackOut, c.blackOut, c.blackOut, 255}))
            << int{c.mask} << " " << int{c.grain};
    }
}

TEST_F(RetroTvProcessTest, TheGrainTileRepeatsFromItsOffsetAndAMaskOfAnotherSizeIsIgnored) {
    Image tile(4, 2, {0, 0, 0, 255});
    tile.Set(0, 0, {255, 255, 255, 255});
    const Image wrongMask(3, 3, {0, 0, 0, 255});
    RetroTvPixels::Process(source, out, 0, flat, &wrongMask, {&tile, 2, 1, 255});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool grain = (x - 2) % 4 == 0 && (y - 1) % 2 == 0;
            const std::uint8_t level = grain || x == 5 ? 255 : 0;
            EXPECT_EQ(out.At(x, y), (Rgba8{level, level, level, 255})) << x << "," << y;
        }
    }
}

TEST_F(RetroTvProcessTest, PixelsOutsideTheTubeAreBlackAndInsideTheyFollowTheLookup) {
    std::vector<std::uint32_t> lookup(12 * 3, RetroTvPixels::kOutside);
    lookup[1 * 12 + 0] = 1 << 16 | 5;        // the left edge shows the white column
    source.Set(0, 1, {255, 255, 255, 255});  // which would be white if not looked up
    RetroTvPixels::Process(source, out, 0, lookup, nullptr, {});
    EXPECT_EQ(out.At(0, 1), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(out.At(5, 1), kBlack);
    // A lookup for another size is not used: the picture comes through unwarped.
    const std::vector<std::uint32_t> small(4, RetroTvPixels::kOutside);
    RetroTvPixels::Process(source, out, 0, small, nullptr, {});
    EXPECT_EQ(out.At(5, 1), (Rgba8{255, 255, 255, 255}));
}

// The tube's vector loop against the plain one: random pictures (odd widths leave every
// tail), bulges and shifts either way and past the edges, with and without mask and grain.
TEST(RetroTvVectorsTest, TheVectorTubeGivesThePlainLoopsPixelsForEverySetting) {
    std::uint32_t v = 99;
    const auto next = [&v] {
        v = v * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(v >> 16);
    };
    const auto noise = [&](int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.Set(x, y, {next(), next(), next(), next()});
        return image;
    };
    const Image tile = noise(16, 8);
    Image splitPicture;  // kept across sizes: it is resized as it goes
    for (const auto& [w, h] : {std::pair{61, 37}, {8, 5}, {3, 2}, {135, 24}}) {
        const Image source = noise(w, h);
        const Image mask = noise(w, h);
        for (float curvature : {0.0f, 0.35f, 1.0f}) {
            std::vector<std::uint32_t> lookup;
            RetroTvPixels::Warp(lookup, w, h, curvature);
            for (int shift : {0, 1, -2, 3, -9, w - 1, w + 4}) {
                for (int extras = 0; extras < 3; ++extras) {
                    const Image* m = extras >= 1 ? &mask : nullptr;
                    const RetroTvPixels::Grain grain = extras == 2
                                                           ? RetroTvPixels::Grain{&tile, 5, -3, 255}
                                                           : RetroTvPixels::Grain{};
                    Image plain, vectors;
                    RetroTvPixels::UseVectors(false);
                    RetroTvPixels::Process(source, plain, shift, lookup, m, grain);
                    RetroTvPixels::UseVectors(true);
                    // Gathering three channels, and gathering from the split picture.
                    for (Image* split : {static_cast<Image*>(nullptr), &splitPicture}) {
                        RetroTvPixels::Process(source, vectors, shift, lookup, m, grain, split);
                        ASSERT_TRUE(std::equal(plain.Bytes().begin(), plain.Bytes().end(),
                                               vectors.Bytes().begin(), vectors.Bytes().end()))
                            << w << " x " << h << ", curvature " << curvature << ", shift " << shift
                            << ", extras " << extras << ", split " << (split != nullptr);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
