#pragma once
// The one random number generator behind every random choice of the game, so a run can be
// replayed from its seed. PCG32 (XSH-RR variant, 64-bit state) plus our own bounded-range and
// float conversion: only integer arithmetic and exact float steps, so the same seed gives
// the same sequence on every platform and compiler (std:: distributions do not promise that).
//
// Random::Global() is the process-wide generator the game draws from. It is seeded from
// std::random_device on first use; tests and the headless runner call Global().Seed(n) to make
// a run repeatable, or install their own generator (Install, or a Random::Override scope).
// Not thread-safe: the global one belongs to the main thread, workers own their generators.
//
// Copyable: a copy continues the same sequence independently (a snapshot).

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace platform {

class Random {
public:
    // Seed(0).
    Random() { Seed(0); }
    explicit Random(std::uint64_t seed) { Seed(seed); }

    // Restarts the sequence: equal seeds give equal sequences.
    void Seed(std::uint64_t seed);

    // Next raw 32 bits, all values equally likely.
    std::uint32_t NextUInt32();

    // Uniform integer in [minInclusive, maxExclusive), without modulo bias; any int range
    // works, up to the full int span. If maxExclusive <= minInclusive, returns minInclusive
    // without drawing.
    int Range(int minInclusive, int maxExclusive);

    // Uniform in [0, 1], both ends included (2^24 evenly spaced steps). Draws once.
    float Value();

    // Uniform between min and max, both included; works with the bounds in either order and
    // gives min when they are equal. Draws once.
    float Range(float min, float max);

    // Uniform random permutation (Fisher-Yates, each swap partner from Range). Spans longer
    // than INT_MAX elements are not supported (only the first INT_MAX are shuffled).
    template <class T>
    void Shuffle(std::span<T> items) {
        const std::size_t count = ClampCount(items.size());
        for (std::size_t i = count; i > 1; --i) {
            const auto j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

    // The process-wide generator: the installed one if any, else the built-in one.
    static Random& Global();

    // Makes `generator` the global one (nullptr goes back to the built-in one) and returns the
    // previously installed one (nullptr if it was the built-in one). The caller keeps
    // `generator` alive while installed.
    static Random* Install(Random* generator);

    // Installs its own generator with a fixed seed for as long as it lives (see below).
    class Override;

private:
    static std::size_t ClampCount(std::size_t count);

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// Installs its own generator with a fixed seed for as long as it lives, then puts back
// whatever was installed before. Scopes must end in reverse order of creation.
class Random::Override {
public:
    explicit Override(std::uint64_t seed);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

    Random& Generator() { return generator_; }

private:
    Random generator_;
    Random* previous_;
};

}  // namespace platform
