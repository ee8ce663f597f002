#include "platform/render/ColorFill.h"

#include <bit>

#include "platform/render/CpuClones.h"

namespace platform {
namespace {

// One row: each byte as add[byte] + keep[byte] * byte / 255 (rounded down, exact for every
// pair of bytes), the pattern of four repeating with each pixel. Laid out over a whole
// vector step of bytes, the pattern lets the compiler take the row a step at a time.
CATRUN_CPU_CLONES void BlendRow(std::uint8_t* row, int width, const std::uint8_t (&add)[4],
                                const std::uint8_t (&keep)[4]) {
    constexpr std::size_t kStep = 32;
    std::uint8_t addStep[kStep], keepStep[kStep];
    for (std::size_t j = 0; j < kStep; ++j) {
        addStep[j] = add[j % 4];
        keepStep[j] = keep[j % 4];
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    std::size_t i = 0;
    for (; i + kStep <= bytes; i += kStep) {
        for (std::size_t j = 0; j < kStep; ++j) {
            const auto v = static_cast<std::uint16_t>(keepStep[j] * row[i + j]);
            row[i + j] = static_cast<std::uint8_t>(addStep[j] + ((v + 1u + (v >> 8)) >> 8));
        }
    }
    for (; i < bytes; ++i) {
        const unsigned v = unsigned{keep[i % 4]} * row[i];
        row[i] = static_cast<std::uint8_t>(add[i % 4] + ((v + 1u + (v >> 8)) >> 8));
    }
}

constexpr std::uint8_t Over255(unsigned x, unsigned factor) {
    const unsigned v = x * factor;
    return static_cast<std::uint8_t>((v + 1u + (v >> 8)) >> 8);
}

}  // namespace

void ColorFill::BlendRows(std::uint8_t* rows, std::size_t pitch, int width, int height,
                          std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                          bool targetAlpha) {
    static_assert(std::endian::native == std::endian::little);
    if (width <= 0 || height <= 0)
        return;
    const auto rest = static_cast<std::uint8_t>(255 - a);
    // Bytes in memory order (blue, green, red, alpha) of a little-endian 32-bit word. Without
    // alpha the top byte comes out 0: nothing added, nothing kept.
    const std::uint8_t add[4] = {Over255(b, a), Over255(g, a), Over255(r, a),
                                 static_cast<std::uint8_t>(targetAlpha ? a : 0)};
    const std::uint8_t keep[4] = {rest, rest, rest,
                                  static_cast<std::uint8_t>(targetAlpha ? rest : 0)};
    for (int y = 0; y < height; ++y)
        BlendRow(rows + static_cast<std::size_t>(y) * pitch, width, add, keep);
}

}  // namespace platform
