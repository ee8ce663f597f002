#include "platform/random/Random.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <random>

namespace platform {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's stream selector; any odd increment works, this one fixes our sequence for good.
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL;

Random* installed = nullptr;

std::uint64_t EntropySeed() {
    // random_device may be unavailable on some devices (and throws then); a clock will do.
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        return static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // The reference seeding routine: it mixes the seed through two steps so that nearby
    // seeds do not give nearby first outputs.
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

std::uint32_t Random::NextUInt32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The span of two ints fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Multiply-and-shift maps 32 random bits onto [0, span); rejecting the few low products
    // below `threshold` makes every result come from exactly the same number of inputs.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint64_t product = 0;
    do {
        product = static_cast<std::uint64_t>(NextUInt32()) * span;
    } while (static_cast<std::uint32_t>(product) < threshold);
    const auto offset = static_cast<std::int64_t>(product >> 32u);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + offset);
}

float Random::Value() {
    // 24 bits fill a float's mantissa; k / (2^24 - 1) hits both 0 and 1. IEEE division is
    // correctly rounded everywhere, so the result is the same on every platform.
    const std::uint32_t bits = NextUInt32() >> 8u;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Separate statements on purpose: a compiler may not fuse them into one FMA, which would
    // round differently on platforms that have it.
    const float span = max - min;
    const float scaled = span * Value();
    const float result = min + scaled;
    // Rounding can land one step past the far end.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

std::size_t Random::ClampCount(std::size_t count) {
    return std::min(count, static_cast<std::size_t>(INT_MAX));
}

Random& Random::Global() {
    static Random builtIn(EntropySeed());
    return installed ? *installed : builtIn;
}

Random* Random::Install(Random* generator) {
    Random* previous = installed;
    installed = generator;
    return previous;
}

Random::Override::Override(std::uint64_t seed)
    : generator_(seed), previous_(Install(&generator_)) {}

Random::Override::~Override() {
    Install(previous_);
}

}  // namespace platform
