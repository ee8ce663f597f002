#pragma once
// A small deterministic random generator (SplitMix64): the same seed gives the same pictures
// and sounds on every machine and standard library, which std distributions do not promise.

#include <cstdint>

namespace artgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi); hi <= lo gives lo.
    int Range(int lo, int hi);
    bool Chance(float p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace artgen
