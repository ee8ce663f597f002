// Tinted copies read a lockable picture where it lies and keep pixels only of a picture
// that cannot be locked; what they hold is what they count, and idle ones go.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/PixelOrder.h"
#include "platform/render/PixelTint.h"
#include "platform/render/TintedCopies.h"

namespace platform {
namespace {

class TintedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        copies.Start(renderer, SDL_PIXELFORMAT_RGB888);
    }
    void TearDown() override {
        copies.Clear();
        for (SDL_Texture* t : made)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A picture of kWidth x kHeight distinct opaque pixels, lockable or a render target.
    SDL_Texture* Picture(int access) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, access, kWidth, kHeight);
        EXPECT_NE(t, nullptr);
        made.push_back(t);
        std::vector<std::uint32_t> words(kWidth * kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i)
            words[static_cast<std::size_t>(i)] =
                0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        pixels = words;
        SDL_UpdateTexture(t, nullptr, words.data(), kWidth * 4);
        return t;
    }

    // The copy's words, read through its lock (copies are streaming).
    static std::vector<std::uint32_t> Words(SDL_Texture* copy, int width, int height) {
        void* p = nullptr;
        int pitch = 0;
        std::vector<std::uint32_t> out;
        if (SDL_LockTexture(copy, nullptr, &p, &pitch) != 0)
            return out;
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(p) + y * pitch);
            out.insert(out.end(), row, row + width);
        }
        SDL_UnlockTexture(copy);
        return out;
    }

    // What PixelTint makes of the region of the picture's words.
    std::vector<std::uint32_t> Expected(TintedCopies::Region r, PixelTint::Factors f) const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(r.width * r.height));
        PixelTint::CopyRows(
            reinterpret_cast<const std::uint8_t*>(pixels.data() + r.y * kWidth + r.x), kWidth * 4,
            reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::size_t>(r.width) * 4,
            r.width, r.height, f);
        return out;
    }

    static constexpr int kWidth = 20, kHeight = 12;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TintedCopies copies;
    std::vector<SDL_Texture*> made;
    std::vector<std::uint32_t> pixels;
};

TEST_F(TintedCopiesTest, LockablePicturesAreTintedFromTheirOwnPixelsAndTargetsFromAKeptCopy) {
    const TintedCopies::Region region{3, 2, 11, 7};
    const std::size_t bytes = 11u * 7u * 4u;
    struct Case {
        int access;
        bool readable;
        std::size_t held;  // the copy, and for a target its kept pixels
    };
    for (const Case c : {Case{SDL_TEXTUREACCESS_STREAMING, true, bytes},
                         Case{SDL_TEXTUREACCESS_TARGET, false, 2 * bytes}}) {
        SCOPED_TRACE(c.access);
        SDL_Texture* source = Picture(c.access);
        EXPECT_EQ(TintedCopies::Readable(source), c.readable);
        // Black first: a copy made under factors of all zeros is tinted, not left as made.
        for (const PixelTint::Factors f :
             {PixelTint::Factors{{0, 0, 0, 0}}, PixelTint::Factors{{200, 100, 50, 0}},
              PixelTint::Factors{{255, 255, 255, 0}}}) {
            SDL_Texture* copy = copies.Get(7, source, region, f);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(Words(copy, region.width, region.height), Expected(region, f));
            EXPECT_EQ(copies.Bytes(), c.held);
            copies.BeginFrame();
        }
        copies.Clear();
        EXPECT_EQ(copies.Bytes(), 0u);
        EXPECT_FALSE(TintedCopies::Readable(nullptr));
    }
}

TEST_F(TintedCopiesTest, SlotsIdleForTooLongGiveTheirBytesBack) {
    SDL_Texture* source = Picture(SDL_TEXTUREACCESS_STREAMING);
    const TintedCopies::Region region{0, 0, kWidth, kHeight};
    ASSERT_NE(copies.Get(1, source, region, {{10, 20, 30, 0}}), nullptr);
    ASSERT_NE(copies.Pixels(2, Picture(SDL_TEXTUREACCESS_TARGET), region), nullptr);
    EXPECT_EQ(copies.Bytes(), 2u * kWidth * kHeight * 4);
    for (std::uint64_t i = 0; i < TintedCopies::kIdleFrames; ++i) {
        copies.BeginFrame();
        ASSERT_NE(copies.Get(1, source, region, {{10, 20, 30, 0}}), nullptr);  // still drawn
    }
    copies.BeginFrame();
    EXPECT_EQ(copies.Bytes(), 1u * kWidth * kHeight * 4);
    for (std::uint64_t i = 0; i <= TintedCopies::kIdleFrames; ++i)
        copies.BeginFrame();
    EXPECT_EQ(copies.Bytes(), 0u);
}

TEST_F(TintedCopiesTest, ARegionBeyondTheBudgetIsRefused) {
    // Refused before any texture is asked for: the caller draws it as SDL would.
    const TintedCopies::Region huge{0, 0, 4096, 4096};
    EXPECT_EQ(copies.Get(1, Picture(SDL_TEXTUREACCESS_STREAMING), huge, {{1, 2, 3, 0}}), nullptr);
    EXPECT_EQ(copies.Get(1, Picture(SDL_TEXTUREACCESS_STREAMING), {0, 0, 0, 5}, {{1, 2, 3, 0}}),
              nullptr);
    EXPECT_EQ(copies.Bytes(), 0u);
}

TEST(PixelOrderTest, SwappedRowsAreEachPixelsTurnWithGapsBetweenRowsLeftAlone) {
    // Packed rows (one run of words) and rows with gaps on either side, over a width that
    // is no whole number of vector steps.
    constexpr int kW = 37, kH = 5;
    struct Case {
        std::size_t inPitch, outPitch;
        std::uint32_t alpha;
    };
    for (const Case c : {Case{kW * 4, kW * 4, 0}, Case{kW * 4 + 12, kW * 4, 0xFF000000u},
                         Case{kW * 4, kW * 4 + 8, 0}}) {
        std::vector<std::uint8_t> in(c.inPitch * kH);
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<std::uint8_t>(i * 7 + 3);
        std::vector<std::uint8_t> out(c.outPitch * kH, 0xAB);
        PixelOrder::SwapRows(in.data(), c.inPitch, out.data(), c.outPitch, kW, kH, c.alpha);
        for (int y = 0; y < kH; ++y) {
            for (std::size_t x = 0; x < c.outPitch / 4; ++x) {
                std::uint32_t got = 0, from = 0;
                std::memcpy(&got, out.data() + y * c.outPitch + x * 4, 4);
                if (x >= kW) {
                    EXPECT_EQ(got, 0xABABABABu);  // the gap is not written
                    continue;
                }
                std::memcpy(&from, in.data() + y * c.inPitch + x * 4, 4);
                EXPECT_EQ(got, PixelOrder::SwapRedAndBlue(from) | c.alpha) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace platform
