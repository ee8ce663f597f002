#pragma once
// A start value drawn uniformly between two bounds for each particle; equal bounds give a
// constant (a plain float converts to one).

namespace platform {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: implicit on purpose
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
    constexpr bool operator==(const FloatRange&) const = default;
};

}  // namespace platform
