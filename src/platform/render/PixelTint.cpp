#include "platform/render/PixelTint.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void PixelTint::CopyRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                         std::size_t outPitch, int width, int height, Factors f) {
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
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= rowBytes; i += 16) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i lo = scale(_mm_unpacklo_epi8(p, zero));
            const __m128i hi = scale(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < rowBytes; ++i)
            dst[i] = Scale(src[i], f.byte[i & 3]);
    }
}

void PixelTint::BlendRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                          std::size_t outPitch, int width, int height, Factors f,
                          bool targetAlpha) {
    const int w = width > 0 ? width : 0;
#if defined(__SSE2__)
    const __m128i factors = _mm_setr_epi16(f.byte[0], f.byte[1], f.byte[2], f.byte[3], f.byte[0],
                                           f.byte[1], f.byte[2], f.byte[3]);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    // The alpha lanes (the fourth of each pixel's four).
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const auto over255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    // Two pixels in eight 16-bit lanes.
    const auto blend = [&](__m128i s, __m128i d) {
        const __m128i tinted = over255(_mm_mullo_epi16(s, factors));  // alpha lanes: srcA
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);  // srcA everywhere
        __m128i colour = over255(_mm_mullo_epi16(tinted, alpha));
        colour =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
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
#if defined(__SSE2__)
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x * 4));
            const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x * 4), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) {
            const std::uint8_t* s = src + x * 4;
            std::uint8_t* d = dst + x * 4;
            const std::uint8_t a = Scale(s[3], f.byte[3]);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(Scale(Scale(s[c], f.byte[c]), a) +
                                                 Scale(d[c], static_cast<std::uint8_t>(255 - a)));
            d[3] =
                targetAlpha
                    ? static_cast<std::uint8_t>(a + Scale(d[3], static_cast<std::uint8_t>(255 - a)))
                    : 0;
        }
    }
}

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
        const __m128i over = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)), 8);
        const __m128i under = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8);
        return _mm_add_epi16(over, under);
    };
#endif
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = in + static_cast<std::size_t>(y) * inPitch;
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * outPitch;
        int x = 0;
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
            const __m128i d = _mm_loadu_si128(to);
            const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            __m128i r = _mm_packus_epi16(lo, hi);
            r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
            r = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, r));
            _mm_storeu_si128(to, r);
        }
#endif
        for (; x < w; ++x) {
            const std::uint8_t* s = src + x * 4;
            std::uint8_t* d = dst + x * 4;
            const unsigned a = s[3];
            if (a == 0)
                continue;
            if (a == 255) {
                for (int c = 0; c < 4; ++c)
                    d[c] = s[c];
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                const unsigned over = (unsigned{s[c]} * (c == 3 ? 255u : a)) >> 8;
                d[c] = static_cast<std::uint8_t>(over + ((unsigned{d[c]} * (255u - a)) >> 8));
            }
        }
    }
}

}  // namespace platform
