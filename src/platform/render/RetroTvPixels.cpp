#include "platform/render/RetroTvPixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/render/CpuClones.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__ANDROID__)
#include <immintrin.h>
#endif

namespace platform {

void RetroTvPixels::Warp(std::vector<std::uint32_t>& lookup, int width, int height,
                         float curvature) {
    lookup.clear();
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return;
    lookup.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float s = 0.12f * std::clamp(std::isfinite(curvature) ? curvature : 0.0f, 0.0f, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Screen point q = p * (1 - s |p|^2) in -1..1 coordinates; solve for the picture
            // point p along the same ray (r - s r^3 rises for every r the screen reaches).
            const float qx = 2.0f * (x + 0.5f) / w - 1.0f, qy = 2.0f * (y + 0.5f) / h - 1.0f;
            const float rq = std::sqrt(qx * qx + qy * qy);
            float r = rq;
            for (int i = 0; i < 4 && s > 0.0f; ++i)
                r -= (r - s * r * r * r - rq) / (1.0f - 3.0f * s * r * r);
            const float k = rq > 0.0f ? r / rq : 1.0f;
            const float u = (qx * k + 1.0f) * 0.5f, v = (qy * k + 1.0f) * 0.5f;
            std::uint32_t& entry = lookup[static_cast<std::size_t>(y) * width + x];
            if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) {
                entry = kOutside;
                continue;
            }
            const auto sx =
                static_cast<std::uint32_t>(std::min(static_cast<int>(u * w), width - 1));
            const auto sy =
                static_cast<std::uint32_t>(std::min(static_cast<int>(v * h), height - 1));
            entry = sy << 16 | sx;
        }
    }
}

namespace {

// Hand-written AVX2 for the tube's gathers where the compiler has the x86 intrinsics (it
// does not vectorise gathers by itself); the plain loops elsewhere (Android's ARM builds).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__ANDROID__)
#define CATRUN_TUBE_VECTORS 1
#endif

#if defined(CATRUN_TUBE_VECTORS)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Eight pixels through the tube from `tube`: the lookup's (y << 16) | x made an index of the
// picture's words and gathered, outside the glass black. With a shift, red and blue are
// gathered from their own columns (the pixel's own where the shift leaves the row) and put
// together with green. Alpha is left to the caller. The rule is the plain loop's below.
__attribute__((target("avx2"))) inline __m256i Tube8(const int* words, const std::uint32_t* tube,
                                                     int w, int shift) {
    const __m256i all = _mm256_set1_epi32(-1);
    const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tube));
    const __m256i outside = _mm256_cmpeq_epi32(e, all);
    const __m256i sx = _mm256_and_si256(e, _mm256_set1_epi32(0xFFFF));
    const __m256i row = _mm256_mullo_epi32(_mm256_srli_epi32(e, 16), _mm256_set1_epi32(w));
    // Outside reads word 0 and is masked off after.
    const __m256i at = _mm256_andnot_si256(outside, _mm256_add_epi32(row, sx));
    if (shift == 0)
        return _mm256_andnot_si256(outside, _mm256_i32gather_epi32(words, at, 4));
    // A column is inside the row unless c < 0 or c > w - 1.
    const __m256i d = _mm256_set1_epi32(shift), zero = _mm256_setzero_si256();
    const __m256i lastColumn = _mm256_set1_epi32(w - 1);
    const __m256i rx = _mm256_add_epi32(sx, d), bx = _mm256_sub_epi32(sx, d);
    const __m256i rOff =
        _mm256_or_si256(_mm256_cmpgt_epi32(zero, rx), _mm256_cmpgt_epi32(rx, lastColumn));
    const __m256i bOff =
        _mm256_or_si256(_mm256_cmpgt_epi32(zero, bx), _mm256_cmpgt_epi32(bx, lastColumn));
    const __m256i rAt =
        _mm256_andnot_si256(outside, _mm256_add_epi32(at, _mm256_andnot_si256(rOff, d)));
    const __m256i bAt =
        _mm256_andnot_si256(outside, _mm256_sub_epi32(at, _mm256_andnot_si256(bOff, d)));
    const __m256i r = _mm256_i32gather_epi32(words, rAt, 4);
    const __m256i g = _mm256_i32gather_epi32(words, at, 4);
    const __m256i b = _mm256_i32gather_epi32(words, bAt, 4);
    const __m256i v =
        _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(r, _mm256_set1_epi32(0xFF)),
                                        _mm256_and_si256(g, _mm256_set1_epi32(0xFF00))),
                        _mm256_and_si256(b, _mm256_set1_epi32(0xFF0000)));
    return _mm256_andnot_si256(outside, v);
}

__attribute__((target("avx2"))) inline __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// (x * m + 128 + ((x * m + 128) >> 8)) >> 8 on sixteen lanes: x * m / 255, rounded.
__attribute__((target("avx2"))) inline __m256i MaskedLanes(__m256i x, __m256i m) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Each of 32 bytes times its mask byte, as the plain loop does.
__attribute__((target("avx2"))) inline __m256i Masked32(__m256i v, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(
        MaskedLanes(_mm256_unpacklo_epi8(v, zero), _mm256_unpacklo_epi8(m, zero)),
        MaskedLanes(_mm256_unpackhi_epi8(v, zero), _mm256_unpackhi_epi8(m, zero)));
}

// What a row takes besides the tube: the mask's row and the grain tile's row (each null for
// none) and the tile column the row starts at. The grain is added at full strength.
struct RowExtras {
    const std::uint8_t* mask = nullptr;
    const std::uint8_t* tile = nullptr;
    int tileWidth = 1, tileX = 0;
};

// One whole row, each pixel finished while it is in a register: through the tube, times
// the mask, plus the grain, opaque. The plain loops' rule, bit for bit.
__attribute__((target("avx2"))) void TubeRowAvx2(const std::uint32_t* src,
                                                 const std::uint32_t* tube, std::uint32_t* out,
                                                 int w, int shift, const RowExtras& extras) {
    const int* words = reinterpret_cast<const int*>(src);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Spans over which the grain tile runs on without wrapping.
    int tx = extras.tileX;
    for (int x = 0; x < w;) {
        const int end = extras.tile != nullptr ? x + std::min(extras.tileWidth - tx, w - x) : w;
        const std::uint8_t* tile = extras.tile != nullptr
                                       ? extras.tile + static_cast<std::ptrdiff_t>(tx - x) * 4
                                       : nullptr;
        int k = x;
        for (; k + 8 <= end; k += 8) {
            __m256i v = Tube8(words, tube + k, w, shift);
            if (extras.mask != nullptr)
                v = Masked32(v, Load32(extras.mask + static_cast<std::size_t>(k) * 4));
            if (tile != nullptr)
                v = _mm256_adds_epu8(v, Load32(tile + static_cast<std::ptrdiff_t>(k) * 4));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_or_si256(v, opaque));
        }
        for (; k < end; ++k) {
            const std::uint32_t e = tube[k];
            std::uint32_t v = 0;
            if (e != RetroTvPixels::kOutside) {
                const int sx = static_cast<int>(e & 0xFFFF);
                const std::size_t at =
                    static_cast<std::size_t>(e >> 16) * static_cast<std::size_t>(w);
                const int rx = sx + shift < w && sx + shift >= 0 ? sx + shift : sx;
                const int bx = sx - shift >= 0 && sx - shift < w ? sx - shift : sx;
                v = shift == 0 ? src[at + sx]
                               : (src[at + rx] & 0xFFu) | (src[at + sx] & 0xFF00u) |
                                     (src[at + bx] & 0xFF0000u);
            }
            std::uint32_t done = 0;
            for (int c = 0; c < 3; ++c) {
                unsigned byte = v >> (8 * c) & 0xFFu;
                if (extras.mask != nullptr) {
                    const unsigned x2 =
                        byte * extras.mask[static_cast<std::size_t>(k) * 4 + c] + 128;
                    byte = (x2 + (x2 >> 8)) >> 8;
                }
                if (tile != nullptr)
                    byte = std::min(byte + tile[static_cast<std::ptrdiff_t>(k) * 4 + c], 255u);
                done |= byte << (8 * c);
            }
            out[k] = done | 0xFF000000u;
        }
        x = end;
        tx = 0;
    }
}
#endif

bool useVectors = true;  // the processor's own vector loops where it has them

// One row's channel split without the tube, on whole pixels (RGBA bytes: red is the low
// byte of a little-endian word): red from `shift` to the right, blue from `shift` to the
// left, each pixel keeping its own where that would leave the row. Three shifted loads and
// masks a pixel, which the compiler vectorises; the loop per pixel with its lookups does not.
void SplitRow(const std::uint8_t* in, std::uint8_t* out, int w, int shift) {
    static_assert(std::endian::native == std::endian::little);
    const auto n = static_cast<std::size_t>(w);
    std::uint32_t* __restrict o = reinterpret_cast<std::uint32_t*>(out);
    std::memcpy(o, in, n * 4);  // green and alpha (and every channel at the edges)
    const std::size_t a = static_cast<std::size_t>(std::min(std::abs(shift), w));
    if (a == 0)
        return;
    const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(in);
    // Where red comes from x + shift and blue from x - shift, both inside the row.
    const std::size_t redFrom = shift > 0 ? 0 : a, redTo = shift > 0 ? n - a : n;
    const std::size_t blueFrom = shift > 0 ? a : 0, blueTo = shift > 0 ? n : n - a;
    const std::ptrdiff_t d = shift;
    for (std::size_t x = redFrom; x < redTo; ++x)
        o[x] = (o[x] & 0xFFFFFF00u) | (src[static_cast<std::ptrdiff_t>(x) + d] & 0xFFu);
    for (std::size_t x = blueFrom; x < blueTo; ++x)
        o[x] = (o[x] & 0xFF00FFFFu) | (src[static_cast<std::ptrdiff_t>(x) - d] & 0xFF0000u);
}

}  // namespace

CATRUN_CPU_CLONES
void RetroTvPixels::Process(const Image& source, Image& out, int shift,
                            const std::vector<std::uint32_t>& lookup, const Image* mask,
                            const Grain& grain, Image* split) {
    const int w = source.Width(), h = source.Height();
    if (out.Width() != w || out.Height() != h)
        out = Image(w, h);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const bool warped = lookup.size() == count;
    const bool masked = mask != nullptr && mask->Width() == w && mask->Height() == h;
    const bool grained = grain.tile != nullptr && grain.tile->Width() > 0 &&
                         grain.tile->Height() > 0 && grain.strength > 0;
    const int tw = grained ? grain.tile->Width() : 1, th = grained ? grain.tile->Height() : 1;
    // What a grain level adds at this strength.
    std::array<std::uint8_t, 256> scaled{};
    for (int v = 0; v < 256; ++v)
        scaled[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(std::min((v * grain.strength + 127) / 255, 255));
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    const std::uint8_t* in = source.Bytes().data();
    std::uint8_t* o = out.MutableBytes().data();
#if defined(CATRUN_TUBE_VECTORS)
    // Gathers take 32-bit indices; grain below full strength is left to the plain loops.
    const bool tubeVectors = warped && useVectors && HasAvx2() &&
                             count <= static_cast<std::size_t>(INT32_MAX) &&
                             (!grained || grain.strength == 255);
#endif
#if defined(CATRUN_TUBE_VECTORS)
    // Split first, then gather whole pixels: red from x + shift of a row is red from the
    // split row's x, so the tube reads each pixel once, the same pixels.
    if (tubeVectors && shift != 0 && split != nullptr && split != &out && split != &source) {
        if (split->Width() != w || split->Height() != h)
            *split = Image(w, h);
        std::uint8_t* to = split->MutableBytes().data();
        for (int y = 0; y < h; ++y)
            SplitRow(in + static_cast<std::size_t>(y) * rowBytes,
                     to + static_cast<std::size_t>(y) * rowBytes, w, shift);
        in = to;
        shift = 0;
    }
#endif
    // Row by row: the channel split through the tube (a plain copy when neither), then the
    // mask and the grain over every byte alike, which the compiler vectorises.
    for (int y = 0; y < h; ++y) {
        std::uint8_t* __restrict row = o + static_cast<std::size_t>(y) * rowBytes;
        if (!warped && shift == 0) {
            std::memcpy(row, in + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        } else if (!warped) {
            SplitRow(in + static_cast<std::size_t>(y) * rowBytes, row, w, shift);
        }
#if defined(CATRUN_TUBE_VECTORS)
        else if (tubeVectors) {
            // The whole row in one step: mask, grain and alpha too.
            RowExtras extras;
            if (masked)
                extras.mask = mask->Bytes().data() + static_cast<std::size_t>(y) * rowBytes;
            if (grained) {
                const int gy = ((y - grain.offsetY) % th + th) % th;
                extras.tile = grain.tile->Bytes().data() + static_cast<std::size_t>(gy) * tw * 4;
                extras.tileWidth = tw;
                extras.tileX = ((0 - grain.offsetX) % tw + tw) % tw;
            }
            TubeRowAvx2(reinterpret_cast<const std::uint32_t*>(in),
                        lookup.data() + static_cast<std::size_t>(y) * w,
                        reinterpret_cast<std::uint32_t*>(row), w, shift, extras);
            continue;
        }
#endif
        else if (shift == 0) {
            // The tube alone: whole pixels gathered (alpha is made opaque below). Outside the glass
            // reads pixel 0, masked off.
            const std::uint32_t* __restrict src = reinterpret_cast<const std::uint32_t*>(in);
            const std::uint32_t* __restrict tube = lookup.data() + static_cast<std::size_t>(y) * w;
            std::uint32_t* __restrict out32 = reinterpret_cast<std::uint32_t*>(row);
            const auto uw = static_cast<std::uint32_t>(w);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t e = tube[x];
                const bool outside = e == kOutside;
                const std::uint32_t at = outside ? 0u : (e >> 16) * uw + (e & 0xFFFFu);
                out32[x] = src[at] & (outside ? 0u : 0xFFFFFFFFu);
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                const std::uint32_t entry =
                    warped ? lookup[i]
                           : static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x);
                std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                if (entry == kOutside) {
                    p[0] = p[1] = p[2] = 0;
                    continue;
                }
                const int sx = static_cast<int>(entry & 0xFFFF);
                const std::size_t at = static_cast<std::size_t>(entry >> 16) * w;
                const int rx = sx + shift < w && sx + shift >= 0 ? sx + shift : sx;
                const int bx = sx - shift >= 0 && sx - shift < w ? sx - shift : sx;
                p[0] = in[(at + rx) * 4];
                p[1] = in[(at + sx) * 4 + 1];
                p[2] = in[(at + bx) * 4 + 2];
            }
        }
        if (masked) {
            // x * m / 255, rounded, without a division (the mask's alpha is opaque).
            const std::uint8_t* __restrict m =
                mask->Bytes().data() + static_cast<std::size_t>(y) * rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const auto v = static_cast<std::uint16_t>(row[i] * m[i] + 128);
                row[i] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
            }
        }
        if (grained) {
            const int gy = ((y - grain.offsetY) % th + th) % th;
            const std::uint8_t* tileRow =
                grain.tile->Bytes().data() + static_cast<std::size_t>(gy) * tw * 4;
            int gx = ((0 - grain.offsetX) % tw + tw) % tw;
            for (int x = 0; x < w;) {
                const int n = std::min(tw - gx, w - x);
                std::uint8_t* __restrict p = row + static_cast<std::size_t>(x) * 4;
                const std::uint8_t* __restrict t = tileRow + static_cast<std::size_t>(gx) * 4;
                if (grain.strength == 255) {
                    // The level itself: a saturating add of every byte (alpha stays opaque).
                    for (std::size_t k = 0; k < static_cast<std::size_t>(n) * 4; ++k) {
                        const unsigned sum = p[k] + t[k];
                        p[k] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
                    }
                } else {
                    for (int k = 0; k < n; ++k) {
                        const int add = scaled[t[k * 4]];
                        for (int c = 0; c < 3; ++c)
                            p[k * 4 + c] =
                                static_cast<std::uint8_t>(std::min(p[k * 4 + c] + add, 255));
                    }
                }
                x += n;
                gx = 0;
            }
        }
        // Alpha opaque a word at a time (byte stores four apart do not vectorise).
        std::uint32_t* __restrict words = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < w; ++x)
            words[x] |= 0xFF000000u;
    }
}

void RetroTvPixels::UseVectors(bool on) {
    useVectors = on;
}

}  // namespace platform
