#pragma once
// Software renderer only: an unturned picture scaled (and mirrored, tinted) into a picture
// of its own, pixel for pixel as SDL's software renderer makes a scaled copy of a texture
// that scales smoothly: its bilinear stretch (16.16 steps, the first pixel's centre rounded
// as SDL rounds it, 7-bit weights, the column pair and the row pair clamped at the edges),
// then the tint multiplied in as PixelTint tints, then mirrored. Written straight into a
// lockable texture's pixels, the copy needs neither SDL's target nor a read back, and drawing
// it into the window is our own row copy or blend.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/PixelTint.h"

namespace platform {

class ScaledPicture {
public:
    // Rows of 32-bit pixels (ARGB8888 or XRGB8888: every byte is scaled alike).
    struct Source {
        const std::uint8_t* pixels = nullptr;
        std::size_t pitch = 0;
        int width = 0;
        int height = 0;
    };

    struct Scale {
        int width = 0;  // the copy's size in pixels
        int height = 0;
        bool flipX = false;
        bool flipY = false;
    };

    // The whole copy into `out` (its rows `pitch` bytes apart), tinted by `tint` (bytes in
    // memory order; all 255 for none). `source` and the scale's size must be at least 1 x 1.
    void Render(const Source& source, const Scale& scale, std::uint8_t* out, std::size_t pitch,
                PixelTint::Factors tint);

    // The factors of a tint (RGBA, red in the top byte) on the copy's bytes.
    static PixelTint::Factors TintFor(std::uint32_t rgba);

    // Whether the renderer scales pictures with this loop (on by default): tests turn it off
    // to compare with SDL's own scaled copies. Returns the setting before. Main thread only.
    static bool UseOwnScales(bool on);
    static bool OwnScales();

private:
    // Where each copy column (or row) samples: the first of its two source pixels and the
    // weight of the second, in 128ths.
    struct Tap {
        int index = 0;
        int weight = 0;
    };
    static void Taps(int from, int to, std::vector<Tap>& taps);

    std::vector<Tap> columns_;  // reused between copies
    std::vector<Tap> rows_;
    std::vector<std::uint64_t> mixed_;  // a source row's pixels mixed with the next row's
    std::vector<std::uint32_t> row_;
};

}  // namespace platform
