/*
 * Turns each row's alpha bytes into runs of one kind and packs every run into 16-bit spans, the
 * kind in the top two bits and the length in the lower 14. Split gathers the runs and Add stores
 * them, merging short ones into partial spans. The row starts let a reader find a row's spans
 * directly.
 */
#include "platform/render/AlphaSpans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

AlphaSpans::Kind KindOf(const std::uint8_t* pixel) {
    const std::uint8_t a = pixel[3];
    return a == 0     ? AlphaSpans::Kind::Clear
           : a == 255 ? AlphaSpans::Kind::Solid
                      : AlphaSpans::Kind::Partial;
}

}  // namespace

void AlphaSpans::Split(const std::uint8_t* pixels, std::size_t pitch, int width, int height) {
    spans_.clear();
    rowStart_.clear();
    // If either side is zero or negative, both become 0; no row is read and only the closing row
    // start is stored.
    width_ = width > 0 && height > 0 ? width : 0;
    height_ = width_ > 0 ? height : 0;
    rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowStart_.push_back(static_cast<std::uint32_t>(spans_.size()));
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        Kind run = Kind::Partial;
        int length = 0;
        // Extends the current run, or stores it and starts another when the kind changes. The
        // initial Partial has length 0, so it is never stored by itself.
        const auto take = [&](Kind kind, int count) {
            if (kind != run && length > 0) {
                Add(run, length);
                length = 0;
            }
            run = kind;
            length += count;
        };
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time where they are all of one kind.
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= width_; x += 4) {
            const __m128i a = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4)), alphaMask);
            // All 16 mask bits set means that all four alphas are 0; colour bytes were masked
            // away.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) {
                take(Kind::Clear, 4);
            } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
                take(Kind::Solid, 4);
            } else {
                for (int i = 0; i < 4; ++i)
                    take(KindOf(row + (x + i) * 4), 1);
            }
        }
#endif
        // Finishes the last pixels that do not fill a group of four, or the whole row without
        // SSE2.
        for (; x < width_; ++x)
            take(KindOf(row + x * 4), 1);
        if (length > 0)
            Add(run, length);
    }
    // One extra entry closes the last row, since a row's spans end where the next row's begin.
    rowStart_.push_back(static_cast<std::uint32_t>(spans_.size()));
}

void AlphaSpans::Add(Kind kind, int count) {
    // Too short to be worth its own span: blended with the partial pixels beside it.
    if (count < kMinSpan)
        kind = Kind::Partial;
    const std::uint32_t rowFirst = rowStart_.back();
    // Merges only within the current row; a span crossing into the next would break the row
    // starts. A partial span of 16380 given 10 more takes 3, reaching 16383, and the other 7 start
    // a new span.
    if (spans_.size() > rowFirst && static_cast<Kind>(spans_.back() >> kLengthBits) == kind) {
        const int room = kLengthMask - (spans_.back() & kLengthMask);
        const int more = count < room ? count : room;
        spans_.back() = static_cast<std::uint16_t>(spans_.back() + more);
        count -= more;
    }
    while (count > 0) {
        const int length = count < kLengthMask ? count : kLengthMask;
        spans_.push_back(static_cast<std::uint16_t>((static_cast<unsigned>(kind) << kLengthBits) |
                                                    static_cast<unsigned>(length)));
        count -= length;
    }
}

void AlphaSpans::Reset() {
    std::vector<std::uint16_t>().swap(spans_);
    std::vector<std::uint32_t>().swap(rowStart_);
    width_ = 0;
    height_ = 0;
}

}  // namespace platform
