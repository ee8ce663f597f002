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

}  // namespace platform
