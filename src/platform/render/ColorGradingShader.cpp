#include "platform/render/ColorGradingShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/ScreenDraw.h"

// Sixteen-bit vector loops where the compiler has the x86 intrinsics; the plain loop
// elsewhere (Android's ARM builds).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__ANDROID__)
#define CATRUN_GRADE_VECTORS 1
#include <immintrin.h>
#endif

namespace platform {
namespace {

float Percent(const Material& m, std::string_view name) {
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, -100.0f, 100.0f) : 0.0f;
}

std::uint8_t ToByte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The factors as the loops take them: 1 + percent / 100 in fixed point with 8 fraction
// bits, 0 .. 512.
struct Factors {
    int saturation, contrast, brightness;
};

Factors FixedPoint(float saturation, float contrast, float brightness) {
    const auto fixed = [](float percent) {
        const float p = std::isfinite(percent) ? std::clamp(percent, -100.0f, 100.0f) : 0.0f;
        return static_cast<int>(std::lround((1.0f + p / 100.0f) * 256.0f));
    };
    return {fixed(saturation), fixed(contrast), fixed(brightness)};
}

// The grading of each pixel, the rule the vector loops below keep bit for bit.
void GradeScalar(std::uint8_t* __restrict p, std::size_t pixels, Factors f) {
    for (std::size_t i = 0; i < pixels; ++i) {
        int r = p[4 * i], g = p[4 * i + 1], b = p[4 * i + 2];
        // Rec. 601 luma weights (sum 256): grey keeps the picture's lightness.
        const int luma = (77 * r + 150 * g + 29 * b) >> 8;
        r = luma + (((r - luma) * f.saturation) >> 8);
        g = luma + (((g - luma) * f.saturation) >> 8);
        b = luma + (((b - luma) * f.saturation) >> 8);
        r = 128 + (((r - 128) * f.contrast) >> 8);
        g = 128 + (((g - 128) * f.contrast) >> 8);
        b = 128 + (((b - 128) * f.contrast) >> 8);
        p[4 * i] = ToByte((r * f.brightness) >> 8);
        p[4 * i + 1] = ToByte((g * f.brightness) >> 8);
        p[4 * i + 2] = ToByte((b * f.brightness) >> 8);
    }
}

#if defined(CATRUN_GRADE_VECTORS)
// Sixteen-bit lanes, the pixels' channels side by side. Each (x * f) >> 8 is the high half
// of a 16-bit product (x << s) * (f << (8 - s)): the same floor, exactly, with s chosen for
// each step so that neither side leaves 16 bits (x stays within -1148 .. 1404, f <= 512).
// The luma is summed across each pixel's four lanes (alpha weighs 0) by two shuffles; the
// alpha lane is worked like the others and its result dropped for the original byte.
struct Lanes128 {
    __m128i weights = _mm_setr_epi16(77, 150, 29, 0, 77, 150, 29, 0);
    __m128i mid = _mm_set1_epi16(128);
    __m128i saturation, contrast, brightness;
    explicit Lanes128(Factors f)
        : saturation(_mm_set1_epi16(static_cast<short>(f.saturation << 1))),
          contrast(_mm_set1_epi16(static_cast<short>(f.contrast << 3))),
          brightness(_mm_set1_epi16(static_cast<short>(f.brightness << 4))) {}
};

inline __m128i Grade2(__m128i v, const Lanes128& k) {
    const __m128i w = _mm_mullo_epi16(v, k.weights);
    const __m128i pairs = _mm_add_epi16(w, _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0xB1), 0xB1));
    const __m128i sum =
        _mm_add_epi16(pairs, _mm_shufflehi_epi16(_mm_shufflelo_epi16(pairs, 0x4E), 0x4E));
    const __m128i luma = _mm_srli_epi16(sum, 8);
    __m128i x = _mm_add_epi16(
        luma, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(v, luma), 7), k.saturation));
    x = _mm_add_epi16(k.mid,
                      _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(x, k.mid), 5), k.contrast));
    return _mm_mulhi_epi16(_mm_slli_epi16(x, 4), k.brightness);
}

std::size_t GradeSse2(std::uint8_t* p, std::size_t pixels, Factors f) {
    const Lanes128 k(f);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(p + 4 * i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i out = _mm_packus_epi16(Grade2(_mm_unpacklo_epi8(v, zero), k),
                                             Grade2(_mm_unpackhi_epi8(v, zero), k));
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(alpha, out), _mm_and_si128(alpha, v)));
    }
    return i;
}

struct Lanes256 {
    __m256i weights, mid, saturation, contrast, brightness;
};

__attribute__((target("avx2"))) inline __m256i Grade4(__m256i v, const Lanes256& k) {
    const __m256i w = _mm256_mullo_epi16(v, k.weights);
    const __m256i pairs =
        _mm256_add_epi16(w, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(w, 0xB1), 0xB1));
    const __m256i sum =
        _mm256_add_epi16(pairs, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pairs, 0x4E), 0x4E));
    const __m256i luma = _mm256_srli_epi16(sum, 8);
    __m256i x = _mm256_add_epi16(
        luma, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(v, luma), 7), k.saturation));
    x = _mm256_add_epi16(
        k.mid, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(x, k.mid), 5), k.contrast));
    return _mm256_mulhi_epi16(_mm256_slli_epi16(x, 4), k.brightness);
}

__attribute__((target("avx2"))) std::size_t GradeAvx2(std::uint8_t* p, std::size_t pixels,
                                                      Factors f) {
    const Lanes256 k{
        _mm256_setr_epi16(77, 150, 29, 0, 77, 150, 29, 0, 77, 150, 29, 0, 77, 150, 29, 0),
        _mm256_set1_epi16(128), _mm256_set1_epi16(static_cast<short>(f.saturation << 1)),
        _mm256_set1_epi16(static_cast<short>(f.contrast << 3)),
        _mm256_set1_epi16(static_cast<short>(f.brightness << 4))};
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; i + 8 <= pixels; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(p + 4 * i);
        const __m256i v = _mm256_loadu_si256(at);
        const __m256i out = _mm256_packus_epi16(Grade4(_mm256_unpacklo_epi8(v, zero), k),
                                                Grade4(_mm256_unpackhi_epi8(v, zero), k));
        _mm256_storeu_si256(
            at, _mm256_or_si256(_mm256_andnot_si256(alpha, out), _mm256_and_si256(alpha, v)));
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

}  // namespace

void ColorGradingShader::GradePixels(std::uint8_t* p, std::size_t pixels, float saturation,
                                     float contrast, float brightness) {
    const Factors f = FixedPoint(saturation, contrast, brightness);
    std::size_t done = 0;
#if defined(CATRUN_GRADE_VECTORS)
    done = HasAvx2() ? GradeAvx2(p, pixels, f) : GradeSse2(p, pixels, f);
#endif
    GradeScalar(p + 4 * done, pixels - done, f);
}

void ColorGradingShader::Grade(Image& picture, float saturation, float contrast, float brightness) {
    GradePixels(picture.MutableBytes().data(), picture.MutableBytes().size() / 4, saturation,
                contrast, brightness);
}

void ColorGradingShader::Render(const ShaderInput& in) const {
    const bool plain = Percent(in.material, kSaturation) == 0.0f &&
                       Percent(in.material, kContrast) == 0.0f &&
                       Percent(in.material, kBrightness) == 0.0f;
    // Even on a GPU: there is no other way to mix the channels.
    if (plain || !RenderByPixels(in))
        ScreenDraw::Copy(in.renderer, in.source);
}

bool ColorGradingShader::PrepareRows(const PixelInput& /*in*/) const {
    return true;  // nothing to make: the factors come from the material
}

void ColorGradingShader::ProcessRows(const PixelInput& in, int firstRow, int endRow) const {
    const float saturation = Percent(in.material, kSaturation);
    const float contrast = Percent(in.material, kContrast);
    const float brightness = Percent(in.material, kBrightness);
    const int height = in.picture.Height();
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    if ((saturation == 0.0f && contrast == 0.0f && brightness == 0.0f) || endRow == firstRow)
        return;
    const std::size_t rowPixels = static_cast<std::size_t>(in.picture.Width());
    GradePixels(
        in.picture.MutableBytes().data() + static_cast<std::size_t>(firstRow) * rowPixels * 4,
        static_cast<std::size_t>(endRow - firstRow) * rowPixels, saturation, contrast, brightness);
}

}  // namespace platform
