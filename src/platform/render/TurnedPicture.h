#pragma once
// Software renderer only: a turned (and scaled, mirrored) picture drawn straight onto a
// picture of 32-bit pixels, each pixel of its box sampled from the source as SDL's software
// turn samples (16.16 fixed point, bilinear between the four nearest pixels, a pixel drawn
// only where all four lie inside the source) and blended as PixelTint blends. A sprite that
// turns a little every frame (the cat's lean, a coin's wobble) would otherwise cost a new
// turned copy each frame: two textures, SDL's turn into one and a read back into the other.
// A source of another size than the drawn one is scaled in the same step, which looks a
// little sharper than SDL's turns (a scaled copy, then turned): the renderer gives it SDL's
// scaled copy instead, to look alike.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/PixelTint.h"
#include "platform/render/TextureId.h"

namespace platform {

class TurnedPicture {
public:
    // The source region: rows of 32-bit pixels with alpha in the top byte (ARGB8888).
    struct Source {
        const std::uint8_t* pixels = nullptr;
        std::size_t pitch = 0;
        int width = 0;
        int height = 0;
    };

    struct Turn {
        int width = 0;  // drawn size in pixels, before turning
        int height = 0;
        int quarterDegrees = 0;  // counter-clockwise as seen, in 0.25 degree steps (0..1439)
        bool flipX = false;
        bool flipY = false;
    };

    // The picture drawn on: its rows, its size, and the part that may be drawn on.
    struct Target {
        std::uint8_t* pixels = nullptr;
        std::size_t pitch = 0;
        int width = 0;
        int height = 0;
        bool alpha = false;  // ARGB8888 (its alpha blended too); else XRGB8888
    };

    // The box the turned picture is drawn in, centred on it: just large enough, with a pixel
    // more on each side for the smoothed edges once turned at all (the box of the renderer's
    // turned copies, so that both land alike).
    static TextureSize Box(const Turn& turn);

    // A row of the box (0 at its top, y down), pixels [x0, x1), into `out` (x1 - x0 words;
    // 0 where nothing is drawn). Returns the first and one past the last pixel drawn (equal
    // when none is).
    struct Span {
        int begin = 0;
        int end = 0;
    };
    static Span SampleRow(const Source& source, const Turn& turn, int row, int x0, int x1,
                          std::uint32_t* out);

    // The box with its top-left corner at (left, top) on the target (y down), tinted by
    // `tint` (bytes in memory order; all 255 for none) and blended over it, clipped to the
    // target. `source` must be at least 1 x 1 and the turn's size positive.
    void Draw(const Source& source, const Turn& turn, int left, int top, const Target& target,
              PixelTint::Factors tint);

    // The whole box, unblended, into `out` (its rows `pitch` bytes apart): a turned copy
    // as SDL's turn makes one, clear around the picture, tinted by `tint` (bytes in memory
    // order) as PixelTint tints.
    void Render(const Source& source, const Turn& turn, std::uint8_t* out, std::size_t pitch,
                PixelTint::Factors tint);

    // Whether the renderer turns pictures with these loops (on by default): tests turn it
    // off to compare with SDL's own turns. Returns the setting before. Main thread only.
    static bool UseOwnTurns(bool on);
    static bool OwnTurns();

    // Where a box pixel samples the source, in source pixels (0 at the first pixel's
    // centre): u = u0 + x * ux + y * uy, v likewise.
    struct Mapping {
        double u0 = 0, ux = 0, uy = 0;
        double v0 = 0, vx = 0, vy = 0;
    };

private:
    static Span Sample(const Source& source, const Mapping& m, int row, int x0, int x1,
                       std::uint32_t* out);

    std::vector<std::uint32_t> row_;  // a row of the box, reused
};

}  // namespace platform
