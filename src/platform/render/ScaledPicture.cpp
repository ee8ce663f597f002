#include "platform/render/ScaledPicture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int kPrecision = 7;  // SDL's weights: 7 bits
constexpr int kWeightOne = 1 << kPrecision;
constexpr std::int64_t kFixedOne = 1 << 16;

bool ownScales = true;

// A pixel's four bytes in the 16-bit lanes of a word.
std::uint64_t Spread(std::uint32_t p) {
    const std::uint64_t x = p;
    return (x & 0xFFu) | (x & 0xFF00u) << 8 | (x & 0xFF0000u) << 16 | (x & 0xFF000000u) << 24;
}

// Two rows' pixels mixed by weight `w` (in 128ths of the second), unrounded: each lane at
// most 255 * 128.
std::uint64_t Rows(std::uint32_t a, std::uint32_t b, int w) {
    return Spread(a) * static_cast<std::uint64_t>(kWeightOne - w) +
           Spread(b) * static_cast<std::uint64_t>(w);
}

// Two columns of row mixes mixed by weight `w`, then to bytes: SDL keeps the row mix's
// fraction and divides once at the end (by 128 * 128, rounding down). Two lanes at a time
// in 32 bits.
std::uint32_t Columns(std::uint64_t left, std::uint64_t right, int w) {
    constexpr std::uint64_t kLanes = 0x0000FFFF0000FFFFull;
    const auto one = static_cast<std::uint64_t>(kWeightOne - w);
    const auto other = static_cast<std::uint64_t>(w);
    const std::uint64_t even = ((left & kLanes) * one + (right & kLanes) * other) >> 14;
    const std::uint64_t odd = ((left >> 16 & kLanes) * one + (right >> 16 & kLanes) * other) >> 14;
    const std::uint64_t bytes = (even & 0x000000FF000000FFull) | (odd & 0x000000FF000000FFull) << 8;
    return static_cast<std::uint32_t>(bytes | bytes >> 16);
}

}  // namespace

bool ScaledPicture::UseOwnScales(bool on) {
    const bool before = ownScales;
    ownScales = on;
    return before;
}

PixelTint::Factors ScaledPicture::TintFor(std::uint32_t rgba) {
    const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return {{byte(8), byte(16), byte(24), byte(0)}};
}

bool ScaledPicture::OwnScales() {
    return ownScales;
}

void ScaledPicture::Taps(int from, int to, std::vector<Tap>& taps) {
    // SDL's stretch: a step of from / to in 16.16, truncated; the first copy pixel's centre
    // at (step + 1) / 2 rounded as SDL rounds it, less half a pixel. Before the first
    // source pixel's centre and past the last pair the pair is clamped with a weight of 0
    // (the first row or column) or 1 (the last).
    const std::int64_t step = (static_cast<std::int64_t>(from) << 16) / to;
    const std::int64_t half = kFixedOne / 2;
    std::int64_t sum = step * (half >> 16) + ((step * (half & 0xFFFF) + 0x8000) >> 16) - half;
    taps.resize(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i, sum += step) {
        Tap& t = taps[static_cast<std::size_t>(i)];
        const auto index = static_cast<int>(sum >> 16);
        if (sum < 0)
            t = {0, 0};
        else if (index > from - 2)
            t = {std::max(from - 2, 0), from >= 2 ? kWeightOne : 0};
        else
            t = {index, static_cast<int>((sum >> (16 - kPrecision)) & (kWeightOne - 1))};
    }
}

void ScaledPicture::Render(const Source& source, const Scale& scale, std::uint8_t* out,
                           std::size_t pitch, PixelTint::Factors tint) {
    Taps(source.width, scale.width, columns_);
    Taps(source.height, scale.height, rows_);
    row_.resize(static_cast<std::size_t>(scale.width));
    mixed_.resize(static_cast<std::size_t>(source.width));
    const bool plain =
        tint.byte[0] == 255 && tint.byte[1] == 255 && tint.byte[2] == 255 && tint.byte[3] == 255;
    // A pair of one pixel (a source one pixel wide or high) is that pixel twice.
    const int nextColumn = source.width >= 2 ? 1 : 0;
    const std::size_t nextRow = source.height >= 2 ? source.pitch : 0;
    for (int y = 0; y < scale.height; ++y) {
        const Tap& r = rows_[static_cast<std::size_t>(y)];
        const auto* top = reinterpret_cast<const std::uint32_t*>(
            source.pixels + static_cast<std::size_t>(r.index) * source.pitch);
        const auto* bottom = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(top) + nextRow);
        // Rows first, then columns, as SDL mixes: each source column once, unless the copy
        // shrinks it so much that most would go unused.
        const bool once = source.width <= 2 * scale.width;
        if (once) {
            for (int x = 0; x < source.width; ++x)
                mixed_[static_cast<std::size_t>(x)] = Rows(top[x], bottom[x], r.weight);
        }
        for (int x = 0; x < scale.width; ++x) {
            const Tap& c = columns_[static_cast<std::size_t>(x)];
            const auto at = static_cast<std::size_t>(c.index);
            const auto next = at + static_cast<std::size_t>(nextColumn);
            row_[static_cast<std::size_t>(scale.flipX ? scale.width - 1 - x : x)] =
                once ? Columns(mixed_[at], mixed_[next], c.weight)
                     : Columns(Rows(top[at], bottom[at], r.weight),
                               Rows(top[next], bottom[next], r.weight), c.weight);
        }
        std::uint8_t* to =
            out + static_cast<std::size_t>(scale.flipY ? scale.height - 1 - y : y) * pitch;
        const auto* from = reinterpret_cast<const std::uint8_t*>(row_.data());
        if (plain)
            std::memcpy(to, from, static_cast<std::size_t>(scale.width) * 4);
        else
            PixelTint::CopyRows(from, 0, to, 0, scale.width, 1, tint);
    }
}

}  // namespace platform
