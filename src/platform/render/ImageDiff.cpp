/*
 * Compares two images pixel by pixel, taking the largest gap in one channel as a pixel's
 * difference. Compare gathers the counts, Describe puts them into words and Highlight paints the
 * places. Compare and Highlight apply the same strict test, so for the same arguments the red
 * pixels number exactly differingPixels.
 */
#include "platform/render/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {
int ChannelDifference(Rgba8 a, Rgba8 b) {
    // The bytes are promoted to int before subtracting, so a gap may be negative until abs: 10
    // against 13 gives 3, not 253.
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}
}  // namespace

std::string ImageDiffResult::Describe() const {
    if (!sameSize)
        return "the pictures differ in size";
    return std::to_string(differingPixels) + " of " + std::to_string(totalPixels) +
           " pixels differ (" + std::to_string(DifferingShare() * 100.0) +
           " %), largest channel difference " + std::to_string(maxChannelDifference);
}

ImageDiffResult ImageDiff::Compare(const Image& actual, const Image& expected,
                                   int channelTolerance) {
    ImageDiffResult result;
    result.sameSize = actual.Width() == expected.Width() && actual.Height() == expected.Height();
    // The counts stay zero here, so DifferingShare() is 0 as well; sameSize has to be looked at
    // first.
    if (!result.sameSize)
        return result;
    result.totalPixels = static_cast<std::size_t>(actual.Width()) * actual.Height();
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const int d = ChannelDifference(actual.At(x, y), expected.At(x, y));
            // Taken before the tolerance test: a gap of 5 under a tolerance of 8 is reported here
            // but does not count as a differing pixel.
            result.maxChannelDifference = std::max(result.maxChannelDifference, d);
            if (d > channelTolerance)
                ++result.differingPixels;
        }
    }
    return result;
}

Image ImageDiff::Highlight(const Image& actual, const Image& expected, int channelTolerance) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return {};
    Image out(expected.Width(), expected.Height());
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const Rgba8 e = expected.At(x, y);
            if (ChannelDifference(actual.At(x, y), e) > channelTolerance) {
                out.Set(x, y, {255, 0, 0, 255});
            } else {
                // Squeezes 0..255 into 128..191 (200 becomes 178), so a matching pixel can't look
                // like the red marker.
                const auto fade = [](std::uint8_t v) {
                    return static_cast<std::uint8_t>(128 + v / 4);
                };
                out.Set(x, y, {fade(e.r), fade(e.g), fade(e.b), 255});
            }
        }
    }
    return out;
}

}  // namespace platform
