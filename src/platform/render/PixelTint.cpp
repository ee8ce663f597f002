/*
 * Multiplies rows of 32-bit pixels by channel factors or blends them over a target, in integer
 * arithmetic only. Each row passes through up to three stages: an eight-pixel AVX2 loop, a
 * four-pixel SSE2 loop and a scalar tail, each starting at the pixel where the one before stopped.
 * The stages must round alike, or a pixel's result would depend on its column and on the
 * processor. The only state kept between calls is the switch behind WideLanes, which UseWideLanes
 * sets and the row methods read at the start of each row.
 */
#include "platform/render/PixelTint.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CATRUN_WIDE_LANES 1
#endif

namespace platform {
namespace {

#if defined(CATRUN_WIDE_LANES)
// Eight pixels a step in 256-bit lanes where the processor has them (the build targets the
// plain 64-bit set): each 128-bit half is worked as the four-pixel loops below work theirs,
// so the pixels are the same. Each returns how many of the row's pixels it did.

bool HasWideLanes() {
    // Fills in the processor data that __builtin_cpu_supports reads, in case this runs before the
    // start-up code has done so.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

// Hands out a reference so that UseWideLanes writes the very flag the row loops read. The
// processor's answer is its starting value, taken on the first call.
bool& WideLanes() {
    static bool on = HasWideLanes();
    return on;
}

// Lets single functions use AVX2 while the rest of the file keeps to the base instruction set.
// Such a function may run only after WideLanes() has said yes; elsewhere the processor would stop
// on an illegal instruction. The lambdas carry the mark too, being functions of their own.
#define CATRUN_WIDE __attribute__((target("avx2")))

// Divides each unsigned 16-bit lane by 255, rounding down, for products of two bytes. The largest,
// 65025, gives 65025 + 1 + 254 = 65280, which still fits the lane and shifts down to 255; 254
// gives 255 >> 8 = 0, and 255 gives 256 >> 8 = 1.
CATRUN_WIDE __m256i Over255Wide(__m256i v) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)),
                             8);
}

// The four factors appear four times, once for each pixel that a widened register holds.
CATRUN_WIDE __m256i FactorsWide(PixelTint::Factors f) {
    return _mm256_broadcastsi128_si256(_mm_setr_epi16(f.byte[0], f.byte[1], f.byte[2], f.byte[3],
                                                      f.byte[0], f.byte[1], f.byte[2], f.byte[3]));
}

// Returns a multiple of eight, 0 for a row shorter than that; the caller finishes the rest.
CATRUN_WIDE int CopyRowWide(const std::uint8_t* src, std::uint8_t* dst, int w,
                            PixelTint::Factors f) {
    const __m256i factors = FactorsWide(f);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        // Unpacking works inside each 128-bit half, so `lo` gets pixels 0, 1, 4, 5 and `hi` gets
        // 2, 3, 6, 7. The low 16 bits of each product are the whole product, as it is at most
        // 65025.
        const __m256i lo = Over255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), factors));
        const __m256i hi = Over255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), factors));
        // Packing works by halves as well, which puts the pixels back in order 0 to 7 without a
        // permute.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x * 4), _mm256_packus_epi16(lo, hi));
    }
    return x;
}

CATRUN_WIDE int BlendRowWide(const std::uint8_t* src, std::uint8_t* dst, int w,
                             PixelTint::Factors f, bool targetAlpha) {
    const __m256i factors = FactorsWide(f);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaLanes =
        _mm256_broadcastsi128_si256(_mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1));
    // Works on four widened pixels: tint the source, multiply its colour by the tinted alpha, then
    // add the target's share.
    const auto blend = [&](__m256i s, __m256i d) CATRUN_WIDE {
        const __m256i tinted = Over255Wide(_mm256_mullo_epi16(s, factors));
        // Selector 0xFF copies the fourth lane of each group of four over the whole group, so
        // every channel is multiplied by its own pixel's alpha.
        const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xFF), 0xFF);
        __m256i colour = Over255Wide(_mm256_mullo_epi16(tinted, alpha));
        // The multiplication above also hit the alpha lanes, making 128 into 128 * 128 / 255 = 64.
        // The plain alpha is put back there, since the result needs alpha itself plus the target's
        // share.
        colour = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, colour),
                                 _mm256_and_si256(alphaLanes, alpha));
        const __m256i rest = Over255Wide(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, alpha)));
        // The sum stays within a byte: the first part is at most alpha and the second at most 255
        // - alpha.
        __m256i result = _mm256_add_epi16(colour, rest);
        if (!targetAlpha)
            result = _mm256_andnot_si256(alphaLanes, result);
        return result;
    };
    int x = 0;
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= w; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x * 4));
        // Clear pixels leave the target's colour as it is (its bytes times 255 over 255).
        if (_mm256_movemask_epi8(
                _mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), _mm256_setzero_si256())) == -1) {
            // The blend would have zeroed the top bytes, so a skipped step must do it too.
            if (!targetAlpha)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x * 4),
                                    _mm256_andnot_si256(alphaMask, d));
            continue;
        }
        const __m256i lo = blend(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = blend(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x * 4), _mm256_packus_epi16(lo, hi));
    }
    return x;
}

// Divides by 256 with a shift where the tinted blend divides by 255, so the two do not give the
// same bytes even with all factors at 255.
CATRUN_WIDE int BlendPlainRowWide(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Or-ed with the alpha, 255 gives 255 whatever the alpha is, so the alpha lanes are multiplied
    // by 255 while the colour lanes keep their pixel's alpha.
    const __m256i alphaLanes =
        _mm256_broadcastsi128_si256(_mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    const auto blend = [&](__m256i s, __m256i d) CATRUN_WIDE {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
        // With source 200, alpha 128 and target 100, this part is 25600 >> 8 = 100 and the next is
        // 100 * 127 >> 8 = 49, so the byte becomes 149.
        const __m256i over =
            _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alphaLanes)), 8);
        const __m256i under =
            _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8);
        // Both products together come to at most 65025, so the shifted sum is at most 254 and
        // cannot spill out of a byte.
        return _mm256_add_epi16(over, under);
    };
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x * 4));
        const __m256i sa = _mm256_and_si256(s, alphaMask);
        // Each mask is all ones over a whole pixel or all zeros, so it serves both the whole-step
        // tests and the per-pixel choice at the end.
        const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
        const __m256i solid = _mm256_cmpeq_epi32(sa, alphaMask);
        if (_mm256_movemask_epi8(clear) == -1)
            continue;
        auto* to = reinterpret_cast<__m256i*>(dst + x * 4);
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(to, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(to);
        const __m256i lo = blend(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = blend(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        __m256i r = _mm256_packus_epi16(lo, hi);
        // The shift loses a little even at the ends: a target byte of 100 under alpha 0 would come
        // out as 25500 >> 8 = 99. Clear pixels therefore take the target back, and solid ones take
        // the source.
        r = _mm256_blendv_epi8(r, d, clear);
        r = _mm256_blendv_epi8(r, s, solid);
        _mm256_storeu_si256(to, r);
    }
    return x;
}
#endif

}  // namespace

// The returned value lets a caller put the old setting back. Builds without the wide loops ignore
// the argument and return false.
bool PixelTint::UseWideLanes(bool on) {
#if defined(CATRUN_WIDE_LANES)
    const bool was = WideLanes();
    // Asking for wide lanes on a processor that lacks them leaves them off, so the flag can never
    // lead into code it cannot run.
    WideLanes() = on && HasWideLanes();
    return was;
#else
    static_cast<void>(on);
    return false;
#endif
}

void PixelTint::CopyRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                         std::size_t outPitch, int width, int height, Factors f) {
    // A negative width counts as 0; converted directly to an unsigned size it would become an
    // enormous row.
    const std::size_t rowBytes = static_cast<std::size_t>(width > 0 ? width : 0) * 4;
#if defined(__SSE2__)
    const __m128i factors = _mm_setr_epi16(f.byte[0], f.byte[1], f.byte[2], f.byte[3], f.byte[0],
                                           f.byte[1], f.byte[2], f.byte[3]);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    // Two pixels in eight 16-bit lanes: v = x * factor (at most 65025), then
    // (v + 1 + (v >> 8)) >> 8, which is v / 255 rounded down.
    const auto scale = [&](__m128i x) {
        const __m128i v = _mm_mullo_epi16(x, factors);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
#endif
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = in + static_cast<std::size_t>(y) * inPitch;
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * outPitch;
        // Counts bytes, not pixels, hence the times 4 on what CopyRowWide returns.
        std::size_t i = 0;
#if defined(CATRUN_WIDE_LANES)
        if (WideLanes())
            i = static_cast<std::size_t>(CopyRowWide(src, dst, width, f)) * 4;
#endif
#if defined(__SSE2__)
        // A row of 15 pixels with wide lanes on goes 8, then 4 here, then 3 pixels as 12 single
        // bytes below. The bound keeps each 16-byte load and store inside the row, so gaps between
        // rows are left alone.
        for (; i + 16 <= rowBytes; i += 16) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i lo = scale(_mm_unpacklo_epi8(p, zero));
            const __m128i hi = scale(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
#endif
        // The earlier stages stop on whole pixels, so the low two bits of `i` still name the
        // channel.
        for (; i < rowBytes; ++i)
            dst[i] = Scale(src[i], f.byte[i & 3]);
    }
}

void PixelTint::BlendRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                          std::size_t outPitch, int width, int height, Factors f,
                          bool targetAlpha) {
    // Zero or negative widths fail each loop's first test, so nothing is read or written.
    const int w = width > 0 ? width : 0;
#if defined(__SSE2__)
    const __m128i factors = _mm_setr_epi16(f.byte[0], f.byte[1], f.byte[2], f.byte[3], f.byte[0],
                                           f.byte[1], f.byte[2], f.byte[3]);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    // The alpha lanes (the fourth of each pixel's four).
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The same division by 255 as PixelTint::Scale, done on eight lanes at once.
    const auto over255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    // Two pixels in eight 16-bit lanes.
    const auto blend = [&](__m128i s, __m128i d) {
        const __m128i tinted = over255(_mm_mullo_epi16(s, factors));  // alpha lanes: srcA
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);  // srcA everywhere
        // Tint and alpha are divided out one after the other, each rounded down. Joining them into
        // one division would change some results and part from the scalar tail.
        __m128i colour = over255(_mm_mullo_epi16(tinted, alpha));
        colour =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
        // Uses the tinted alpha, not the source's own, so fading a picture through the alpha
        // factor lets more of the target through.
        const __m128i rest = over255(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)));
        __m128i result = _mm_add_epi16(colour, rest);
        if (!targetAlpha)
            result = _mm_andnot_si128(alphaLanes, result);
        return result;
    };
#endif
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = in + static_cast<std::size_t>(y) * inPitch;
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * outPitch;
        int x = 0;
#if defined(CATRUN_WIDE_LANES)
        if (WideLanes())
            x = BlendRowWide(src, dst, w, f, targetAlpha);
#endif
#if defined(__SSE2__)
        // With wide lanes on, fewer than eight pixels are left, so this runs at most once per row;
        // otherwise it does the bulk of the row.
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x * 4));
            // Clear pixels leave the target's colour as it is (its bytes times 255 over 255).
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) {
                if (!targetAlpha)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x * 4),
                                     _mm_andnot_si128(alphaMask, d));
                // The test looks at the source alpha before tinting: 0 stays 0 under any factor,
                // so `factors` need not be applied first.
                continue;
            }
            const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x * 4), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) {
            const std::uint8_t* s = src + x * 4;
            std::uint8_t* d = dst + x * 4;
            // Take source colour 200 and alpha 255, both factors 128, over a target of 100. The
            // alpha becomes 128, the tinted colour 100 and its share 50; the target gives 100 *
            // 127 / 255 = 49, and 99 is stored.
            const std::uint8_t a = Scale(s[3], f.byte[3]);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(Scale(Scale(s[c], f.byte[c]), a) +
                                                 Scale(d[c], static_cast<std::uint8_t>(255 - a)));
            // An opaque target stays opaque, as a + (255 - a) is 255.
            d[3] =
                targetAlpha
                    ? static_cast<std::uint8_t>(a + Scale(d[3], static_cast<std::uint8_t>(255 - a)))
                    : 0;
        }
    }
}

// Sorts pixels into three cases by their alpha: clear ones are left alone, solid ones copied, and
// the others mixed. The vector stages do this for whole steps first, then pixel by pixel inside a
// mixed step.
void PixelTint::BlendPlainRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                               std::size_t outPitch, int width, int height) {
    const int w = width > 0 ? width : 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The alpha lanes take their source times 255.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    // Two pixels in eight 16-bit lanes.
    const auto blend = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        // The product is shifted before the target's share is added. Adding first would carry the
        // lost fractions over and could give a byte one higher than the tail does.
        const __m128i over = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)), 8);
        const __m128i under = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8);
        return _mm_add_epi16(over, under);
    };
#endif
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = in + static_cast<std::size_t>(y) * inPitch;
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * outPitch;
        int x = 0;
#if defined(CATRUN_WIDE_LANES)
        if (WideLanes())
            x = BlendPlainRowWide(src, dst, w);
#endif
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
            const __m128i sa = _mm_and_si128(s, alphaMask);
            const __m128i clear = _mm_cmpeq_epi32(sa, zero);
            const __m128i solid = _mm_cmpeq_epi32(sa, alphaMask);
            // Sprites are mostly clear around and solid within: whole steps of either are
            // skipped or copied.
            const int clearBits = _mm_movemask_epi8(clear);
            if (clearBits == 0xFFFF)
                continue;
            auto* to = reinterpret_cast<__m128i*>(dst + x * 4);
            if (_mm_movemask_epi8(solid) == 0xFFFF) {
                _mm_storeu_si128(to, s);
                continue;
            }
            // The target is loaded only now, because whole clear or solid steps never need it.
            const __m128i d = _mm_loadu_si128(to);
            const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            __m128i r = _mm_packus_epi16(lo, hi);
            // Plain SSE2 has no instruction to choose bytes by a mask, so and, andnot and or do
            // what the blendv calls do in the wide loop.
            r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
            r = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, r));
            _mm_storeu_si128(to, r);
        }
#endif
        for (; x < w; ++x) {
            const std::uint8_t* s = src + x * 4;
            std::uint8_t* d = dst + x * 4;
            const unsigned a = s[3];
            // Leaving early matters for the result as well as for speed, since the formula below
            // would darken the target slightly.
            if (a == 0)
                continue;
            if (a == 255) {
                for (int c = 0; c < 4; ++c)
                    d[c] = s[c];
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                // The alpha byte is multiplied by 255, not by itself: alpha 128 over an opaque
                // target gives 127 + 126 = 253.
                const unsigned over = (unsigned{s[c]} * (c == 3 ? 255u : a)) >> 8;
                d[c] = static_cast<std::uint8_t>(over + ((unsigned{d[c]} * (255u - a)) >> 8));
            }
        }
    }
}

}  // namespace platform
