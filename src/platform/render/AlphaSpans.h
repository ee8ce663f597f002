#pragma once
// The rows of a picture with alpha (ARGB8888 words) split once into spans of clear, solid
// and partly clear pixels, so that blending it skips what is clear and copies what is solid
// without reading those pixels again (sprites are mostly clear around and solid within).
// Clear and solid spans are at least kMinSpan pixels long: shorter ones go into the partial
// spans beside them (whose loops handle any pixel), so a row holds at most one span per
// kMinSpan pixels, two bytes each, plus four bytes a row.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class AlphaSpans {
public:
    enum class Kind : std::uint8_t { Clear = 0, Solid = 1, Partial = 2 };
    static constexpr int kMinSpan = 8;

    // Splits `height` rows of `width` pixels (pitch in bytes); the storage held before is
    // reused.
    void Split(const std::uint8_t* pixels, std::size_t pitch, int width, int height);
    // Forgets the split (and gives its storage back).
    void Reset();

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t SpanCount() const { return spans_.size(); }
    // The heap bytes held.
    std::size_t Bytes() const {
        return spans_.capacity() * sizeof(std::uint16_t) +
               rowStart_.capacity() * sizeof(std::uint32_t);
    }

    // Calls f(kind, x, count) for the spans of row `y` within [x, x + width), in order,
    // cut at both ends; nothing outside the split picture.
    template <class F>
    void ForEach(int y, int x, int width, F&& f) const {
        if (y < 0 || y >= height_)
            return;
        const int begin = x < 0 ? 0 : x;
        const int end = x + width > width_ ? width_ : x + width;
        int at = 0;
        for (std::uint32_t i = rowStart_[static_cast<std::size_t>(y)];
             i < rowStart_[static_cast<std::size_t>(y) + 1] && at < end; ++i) {
            const std::uint16_t s = spans_[i];
            const int next = at + (s & kLengthMask);
            const int from = at > begin ? at : begin;
            const int to = next < end ? next : end;
            if (from < to)
                f(static_cast<Kind>(s >> kLengthBits), from, to - from);
            at = next;
        }
    }

private:
    static constexpr int kLengthBits = 14;
    static constexpr std::uint16_t kLengthMask = (1u << kLengthBits) - 1;

    void Add(Kind kind, int count);

    std::vector<std::uint16_t> spans_;     // kind << kLengthBits | length
    std::vector<std::uint32_t> rowStart_;  // each row's first span; height + 1 of them
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
