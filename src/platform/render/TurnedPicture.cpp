#include "platform/render/TurnedPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/QuadGeometry.h"

namespace platform {
namespace {

constexpr double kOne = 65536.0;  // 16.16 fixed point, as SDL's turn

bool ownTurns = true;

using Mapping = TurnedPicture::Mapping;

Mapping MappingOf(const TurnedPicture::Source& source, const TurnedPicture::Turn& turn,
                  TextureSize box) {
    // Whole quarters exactly: the picture's own pixels, unblurred.
    double c = 1, s = 0;
    switch (turn.quarterDegrees) {
        case 0:
            break;
        case 360:
            c = 0, s = 1;
            break;
        case 720:
            c = -1, s = 0;
            break;
        case 1080:
            c = 0, s = -1;
            break;
        default: {
            const double radians = turn.quarterDegrees * 0.25 * 3.14159265358979323846 / 180.0;
            c = std::cos(radians), s = std::sin(radians);
        }
    }
    // A box pixel's centre d from the box's centre (y down) shows the picture's point
    // p = (d.x c - d.y s, d.x s + d.y c) from the picture's centre: turned counter-clockwise
    // as seen. Mirroring flips p; scaling takes it into source pixels.
    const double sx = static_cast<double>(source.width) / turn.width * (turn.flipX ? -1 : 1);
    const double sy = static_cast<double>(source.height) / turn.height * (turn.flipY ? -1 : 1);
    // The picture's centre in the box: at the box's centre for a whole quarter turn (its
    // pixels then land on whole pixels), else where SDL's turned copies have it, the
    // unturned rectangle's corner at whole pixels. Mirrored, SDL's turn samples a pixel
    // further along; so does this, to land alike.
    const bool quarter = turn.quarterDegrees % 360 == 0;
    const double cx = quarter ? box.width * 0.5 : (box.width - turn.width) / 2 + turn.width * 0.5;
    const double cy =
        quarter ? box.height * 0.5 : (box.height - turn.height) / 2 + turn.height * 0.5;
    const double dx0 = 0.5 - cx, dy0 = 0.5 - cy;
    const double ex = quarter || !turn.flipX ? 0.0 : std::abs(sx);
    const double ey = quarter || !turn.flipY ? 0.0 : std::abs(sy);
    Mapping m;
    m.ux = c * sx;
    m.uy = -s * sx;
    m.u0 = (dx0 * c - dy0 * s) * sx + source.width * 0.5 - 0.5 + ex;
    m.vx = s * sy;
    m.vy = c * sy;
    m.v0 = (dx0 * s + dy0 * c) * sy + source.height * 0.5 - 0.5 + ey;
    return m;
}

// SDL's interpolation of a byte, a + ((b - a) * f >> 16) with f in 1/65536, is
// (a * (65536 - f) + b * f) >> 16, which stays below 2^24: two bytes of a pixel go in the
// two 32-bit halves of a word, two at a time, the same bit for bit.
constexpr std::uint64_t kHalves = 0x000000FF000000FFull;

inline std::uint64_t Halves(std::uint32_t p) {
    return (p & 0xFFu) | (static_cast<std::uint64_t>(p & 0xFF0000u) << 16);
}

inline std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, std::uint64_t f) {
    return ((a * (65536u - f) + b * f) >> 16) & kHalves;
}

inline std::uint32_t Mix(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11,
                         int ex, int ey) {
    const auto fx = static_cast<std::uint64_t>(ex), fy = static_cast<std::uint64_t>(ey);
    const std::uint64_t even =
        Lerp(Lerp(Halves(p00), Halves(p01), fx), Lerp(Halves(p10), Halves(p11), fx), fy);
    const std::uint64_t odd = Lerp(Lerp(Halves(p00 >> 8), Halves(p01 >> 8), fx),
                                   Lerp(Halves(p10 >> 8), Halves(p11 >> 8), fx), fy);
    return (static_cast<std::uint32_t>(even | (even >> 16)) & 0x00FF00FFu) |
           ((static_cast<std::uint32_t>(odd | (odd >> 16)) & 0x00FF00FFu) << 8);
}

}  // namespace

bool TurnedPicture::UseOwnTurns(bool on) {
    const bool before = ownTurns;
    ownTurns = on;
    return before;
}

bool TurnedPicture::OwnTurns() {
    return ownTurns;
}

TextureSize TurnedPicture::Box(const Turn& turn) {
    TextureSize box = QuadGeometry::TurnedBox(turn.width, turn.height,
                                              static_cast<float>(turn.quarterDegrees) * 0.25f);
    if (turn.quarterDegrees != 0) {
        box.width += 2;
        box.height += 2;
    }
    return box;
}

TurnedPicture::Span TurnedPicture::SampleRow(const Source& source, const Turn& turn, int row,
                                             int x0, int x1, std::uint32_t* out) {
    return Sample(source, MappingOf(source, turn, Box(turn)), row, x0, x1, out);
}

TurnedPicture::Span TurnedPicture::Sample(const Source& source, const Mapping& m, int row, int x0,
                                          int x1, std::uint32_t* out) {
    const auto fixed = [](double v) { return static_cast<long long>(std::floor(v * kOne + 0.5)); };
    long long u = fixed(m.u0 + x0 * m.ux + row * m.uy);
    long long v = fixed(m.v0 + x0 * m.vx + row * m.vy);
    const long long du = fixed(m.ux), dv = fixed(m.vx);
    const int lastX = source.width - 1, lastY = source.height - 1;
    Span span{x1, x1};
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
        const long long ix = u >> 16, iy = v >> 16;
        const int ex = static_cast<int>(u & 0xFFFF), ey = static_cast<int>(v & 0xFFFF);
        // Inside where the four neighbours are (SDL's rule), or exactly on the last row or
        // column, which a whole quarter turn lands on.
        const bool inX = (ix >= 0 && ix < lastX) || (ix == lastX && ex == 0);
        const bool inY = (iy >= 0 && iy < lastY) || (iy == lastY && ey == 0);
        if (!inX || !inY) {
            out[x - x0] = 0;
            continue;
        }
        const int px = static_cast<int>(ix), py = static_cast<int>(iy);
        const auto* r0 = reinterpret_cast<const std::uint32_t*>(
            source.pixels + static_cast<std::size_t>(py) * source.pitch);
        const auto* r1 = reinterpret_cast<const std::uint32_t*>(
            source.pixels + static_cast<std::size_t>(std::min(py + 1, lastY)) * source.pitch);
        const int nx = std::min(px + 1, lastX);
        out[x - x0] = Mix(r0[px], r0[nx], r1[px], r1[nx], ex, ey);
        if (span.begin == x1)
            span.begin = x;
        span.end = x + 1;
    }
    if (span.begin == x1)
        span = {x1, x1};
    return span;
}

void TurnedPicture::Draw(const Source& source, const Turn& turn, int left, int top,
                         const Target& target, PixelTint::Factors tint) {
    const TextureSize box = Box(turn);
    const Mapping m = MappingOf(source, turn, box);
    const int x0 = std::max(left, 0), x1 = std::min(left + box.width, target.width);
    const int y0 = std::max(top, 0), y1 = std::min(top + box.height, target.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    if (row_.size() < static_cast<std::size_t>(x1 - x0))
        row_.resize(static_cast<std::size_t>(x1 - x0));
    const bool plain =
        tint.byte[0] == 255 && tint.byte[1] == 255 && tint.byte[2] == 255 && tint.byte[3] == 255;
    for (int y = y0; y < y1; ++y) {
        const Span s = Sample(source, m, y - top, x0 - left, x1 - left, row_.data());
        if (s.begin == s.end)
            continue;
        const auto* from =
            reinterpret_cast<const std::uint8_t*>(row_.data() + (s.begin - (x0 - left)));
        std::uint8_t* to = target.pixels + static_cast<std::size_t>(y) * target.pitch +
                           static_cast<std::size_t>(left + s.begin) * 4;
        const int n = s.end - s.begin;
        if (plain)
            PixelTint::BlendPlainRows(from, 0, to, 0, n, 1);
        else
            PixelTint::BlendRows(from, 0, to, 0, n, 1, tint, target.alpha);
    }
}

void TurnedPicture::Render(const Source& source, const Turn& turn, std::uint8_t* out,
                           std::size_t pitch, PixelTint::Factors tint) {
    const TextureSize box = Box(turn);
    const Mapping m = MappingOf(source, turn, box);
    if (row_.size() < static_cast<std::size_t>(box.width))
        row_.resize(static_cast<std::size_t>(box.width));
    for (int y = 0; y < box.height; ++y) {
        Sample(source, m, y, 0, box.width, row_.data());
        PixelTint::CopyRows(reinterpret_cast<const std::uint8_t*>(row_.data()), 0,
                            out + static_cast<std::size_t>(y) * pitch, 0, box.width, 1, tint);
    }
}

}  // namespace platform
