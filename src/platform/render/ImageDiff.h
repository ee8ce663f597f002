#pragma once
// Compares two pictures with a tolerance, for screenshot tests: small differences from
// font hinting or rounding in another build must not fail a test, a missing sprite must.

#include <cstddef>
#include <string>

#include "platform/render/Image.h"

namespace platform {

struct ImageDiffResult {
    bool sameSize = false;
    int maxChannelDifference = 0;     // largest difference of one channel, 0..255
    std::size_t differingPixels = 0;  // pixels with a channel off by more than the tolerance
    std::size_t totalPixels = 0;
    double DifferingShare() const {
        return totalPixels == 0 ? 0.0 : static_cast<double>(differingPixels) / totalPixels;
    }
    // One line for a test's failure message.
    std::string Describe() const;
};

struct ImageTolerance {
    int channel = 8;               // a pixel differs when any channel is off by more than this
    double differingShare = 0.01;  // at most this share of pixels may differ
};

class ImageDiff {
public:
    static ImageDiffResult Compare(const Image& actual, const Image& expected,
                                   int channelTolerance);
    // Same size, and no more than the allowed share of differing pixels.
    static bool Matches(const ImageDiffResult& result, const ImageTolerance& tolerance) {
        return result.sameSize && result.DifferingShare() <= tolerance.differingShare;
    }
    // A picture that shows where two pictures differ (red) over a faded copy of the
    // expected one, for a person to look at when a test fails. Empty on a size mismatch.
    static Image Highlight(const Image& actual, const Image& expected, int channelTolerance);
};

}  // namespace platform
