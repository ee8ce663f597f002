/*
 * Checks the picture type, its PNG form and its comparison on small pictures whose pixels are
 * known beforehand. Drawing and colour rounding are tested in memory. The PNG test goes through a
 * temporary folder and then feeds the decoder bytes it must refuse. The comparison test works on a
 * copy with two changed pixels, one on each side of the tolerance. Each test builds its own data,
 * so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "../TempFolder.h"
#include "platform/render/Image.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageDiff.h"

namespace platform {
namespace {

TEST(Image, DrawingOverTheEdgeIsClippedAndColoursRound) {
    Image image(4, 3, {1, 2, 3, 4});
    // Of the 100 x 100 asked for, only columns 2-3 and rows 1-2 lie on the 4 x 3 picture, so (1,
    // 1) keeps its colour and (3, 2) is the last pixel filled.
    image.Fill(2, 1, 100, 100, {9, 9, 9, 9});
    image.Set(-1, 0, {7, 7, 7, 7});
    EXPECT_EQ(image.At(1, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(image.At(3, 2), (Rgba8{9, 9, 9, 9}));
    EXPECT_EQ(image.At(4, 0), Rgba8{}) << "outside reads transparent black";
    EXPECT_TRUE(Image(-3, 5).Empty());
    // 0.5 * 255 = 127.5 goes up to 128, while 2 and -1 are held to the ends, 255 and 0.
    EXPECT_EQ(Rgba8::From({0.5f, 2.0f, -1.0f, 1.0f}), (Rgba8{128, 255, 0, 255}));
}

TEST(Image, ColoursRoundToTheNearestByteHalvesUp) {
    // Every 64th float from 0 to 1 (the halves among them), as std::lround rounds them.
    std::size_t differing = 0;
    // The bit patterns of non-negative floats rise with their values, so counting the bits walks
    // from 0 to 1 in order. The pattern of 1.0f is a multiple of 64, so 1 itself is tested too.
    for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(1.0f); bits += 64) {
        const float v = std::bit_cast<float>(bits);
        const auto want = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        differing += Rgba8::From({v, v, v, v}).r == want ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
    for (int k = 0; k < 255; ++k) {  // halfway between two bytes: up
        // The division may land just beside the true half, so the expected byte comes from
        // rounding this very float and not from k + 1.
        const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
        EXPECT_EQ(Rgba8::From({half, 0, 0, 0}).r,
                  static_cast<std::uint8_t>(std::lround(half * 255.0f)))
            << k;
    }
}

TEST(ImageCodec, APngSurvivesTheRoundTripAndOtherBytesAreRefused) {
    test::TempFolder folder;
    Image image(3, 2, {10, 20, 30, 255});
    image.Set(2, 1, {200, 100, 50, 128});
    const auto file = folder.Path() / "picture.png";
    ASSERT_TRUE(ImageCodec::SavePng(image, file));
    std::string why;
    const auto back = ImageCodec::LoadPng(file, &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->At(2, 1), (Rgba8{200, 100, 50, 128}));
    EXPECT_EQ(back->At(0, 0), (Rgba8{10, 20, 30, 255}));

    const std::string text = "GIF89a not a png";
    EXPECT_FALSE(ImageCodec::DecodePng(std::as_bytes(std::span(text)), &why));
    EXPECT_EQ(why, "not a PNG picture");
    // A PNG signature followed by junk.
    const std::string broken = "\x89PNG\r\n\x1a\n junk junk junk";
    // The signature is right here, so the refusal has to come from a later step and carries
    // another message than the one above.
    EXPECT_FALSE(ImageCodec::DecodePng(std::as_bytes(std::span(broken)), &why));
    EXPECT_NE(why.find("broken PNG"), std::string::npos) << why;
    EXPECT_FALSE(ImageCodec::SavePng(Image(), folder.Path() / "empty.png", &why));
}

TEST(ImageDiff, CountsPixelsBeyondTheToleranceAndRefusesOtherSizes) {
    const Image expected(10, 10, {100, 100, 100, 255});
    Image actual = expected;
    actual.Set(0, 0, {105, 100, 100, 255});  // within a tolerance of 8
    actual.Set(1, 0, {100, 100, 120, 255});  // beyond it
    const ImageDiffResult r = ImageDiff::Compare(actual, expected, 8);
    EXPECT_EQ(r.differingPixels, 1u);
    EXPECT_EQ(r.maxChannelDifference, 20);
    // One pixel of 100 is a share of 0.01, which still passes at a limit of 0.01: the limit itself
    // is allowed.
    EXPECT_TRUE(ImageDiff::Matches(r, {8, 0.01}));
    EXPECT_FALSE(ImageDiff::Matches(r, {8, 0.0}));
    EXPECT_FALSE(ImageDiff::Compare(Image(10, 9), expected, 8).sameSize);
    EXPECT_EQ(ImageDiff::Highlight(actual, expected, 8).At(1, 0), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace platform
