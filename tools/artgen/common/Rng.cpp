/*
 * Advances a 64-bit counter and scrambles it into each draw.
 */
#include "common/Rng.h"

namespace artgen {

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float Rng::Unit() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
}

int Rng::Range(int lo, int hi) {
    // Returns without a draw, so the sequence does not advance.
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint64_t>(hi - lo);
    return lo + static_cast<int>(Next() % span);
}

}  // namespace artgen
