/*
 * Computes two opaque tiles pixel by pixel from patterns that repeat a whole number of times
 * across the tile, which is what lets copies meet without a seam.
 */
#include "effects/CrtTextures.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace game {

platform::Image CrtTextures::Phosphor() {
    platform::Image image(kPhosphorSize, kPhosphorSize);
    for (int y = 0; y < kPhosphorSize; ++y) {
        // Rows 3, 7 and so on up to 47 are dark, so the next tile starts on a bright row.
        const bool gap = y % 4 == 3;
        for (int x = 0; x < kPhosphorSize; ++x) {
            std::uint8_t rgb[3] = {70, 70, 70};
            rgb[x % 3] = 255;
            if (gap)
                rgb[0] = rgb[1] = rgb[2] = 40;
            image.Set(x, y, {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    return image;
}

platform::Image CrtTextures::Moire() {
    platform::Image image(kMoireSize, kMoireSize);
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (int y = 0; y < kMoireSize; ++y) {
        for (int x = 0; x < kMoireSize; ++x) {
            // Whole numbers of waves across the tile, so the edges meet.
            const double u = static_cast<double>(x) / kMoireSize;
            const double v = static_cast<double>(y) / kMoireSize;
            // The wave directions (3, 2) and (2, -3) are perpendicular, so the ripples cross at
            // right angles.
            const double wave =
                std::sin(kTwoPi * (3 * u + 2 * v)) * std::sin(kTwoPi * (2 * u - 3 * v));
            // The wave stays within -1 to 1, so levels run from 221 to 255 and fit a byte.
            const auto level = static_cast<std::uint8_t>(std::lround(238.0 + 17.0 * wave));
            image.Set(x, y, {level, level, level, 255});
        }
    }
    return image;
}

}  // namespace game
