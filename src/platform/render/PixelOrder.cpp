/*
 * Exchanges the red and blue bytes of 32-bit pixels, either in place inside an Image or from one
 * buffer into another. ToRgba and ToTarget both end in Swap, which treats the chosen band of rows
 * as one run of words, while SwapRows honours a separate pitch on each side. The exchange is its
 * own inverse, so one loop body serves both directions and only the or-ed alpha differs.
 */
#include "platform/render/PixelOrder.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "platform/render/CpuClones.h"

namespace platform {
namespace {

// Red and blue trade places in `count` words; `alpha` is or-ed into each.
CATRUN_CPU_CLONES
void SwapWords(std::uint32_t* __restrict p, std::size_t count, std::uint32_t alpha) {
    for (std::size_t i = 0; i < count; ++i)
        p[i] = PixelOrder::SwapRedAndBlue(p[i]) | alpha;
}

CATRUN_CPU_CLONES
void SwapWordsInto(const std::uint32_t* __restrict in, std::uint32_t* __restrict out,
                   std::size_t count, std::uint32_t alpha) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = PixelOrder::SwapRedAndBlue(in[i]) | alpha;
}

}  // namespace

void PixelOrder::SwapRows(const std::uint8_t* in, std::size_t inPitch, std::uint8_t* out,
                          std::size_t outPitch, int width, int height, std::uint32_t alpha) {
    // The masks pick red and blue by their place in the word, which matches the byte order in
    // memory only on a little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    if (width <= 0 || height <= 0)
        return;
    const auto count = static_cast<std::size_t>(width);
    // Rows without gaps on both sides: one run of words.
    const bool packed = inPitch == count * 4 && outPitch == count * 4;
    // Four pixels by three rows with both pitches 16 become one row of 12 words; with an outPitch
    // of 20 they stay three rows of 4, and the gap bytes are not written.
    const int rows = packed ? 1 : height;
    const std::size_t words = packed ? count * static_cast<std::size_t>(height) : count;
    for (int y = 0; y < rows; ++y)
        SwapWordsInto(reinterpret_cast<const std::uint32_t*>(in + y * inPitch),
                      reinterpret_cast<std::uint32_t*>(out + y * outPitch), words, alpha);
}

void PixelOrder::ToRgba(Image& picture, int firstRow, int endRow) const {
    Swap(picture, firstRow, endRow, alpha_);
}

// Or-ing 0 keeps the top bytes as they are, including those ToRgba filled.
void PixelOrder::ToTarget(Image& picture, int firstRow, int endRow) const {
    Swap(picture, firstRow, endRow, 0);
}

void PixelOrder::Swap(Image& picture, int firstRow, int endRow, std::uint32_t alpha) const {
    static_assert(std::endian::native == std::endian::little);
    if (!swapped_)
        return;
    firstRow = std::clamp(firstRow, 0, picture.Height());
    // The clamped firstRow is the lower bound here, so a reversed band becomes empty instead of a
    // negative count that would wrap to a huge one.
    endRow = std::clamp(endRow, firstRow, picture.Height());
    const std::size_t count =
        static_cast<std::size_t>(endRow - firstRow) * static_cast<std::size_t>(picture.Width());
    // Rows follow each other without gaps: one run of words.
    SwapWords(
        reinterpret_cast<std::uint32_t*>(picture.MutableBytes().data() +
                                         static_cast<std::size_t>(firstRow) * picture.Pitch()),
        count, alpha);
}

}  // namespace platform
