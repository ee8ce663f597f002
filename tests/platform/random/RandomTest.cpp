#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace platform {
namespace {

// Pearson's statistic of observed counts against equal expected counts.
double ChiSquare(const std::vector<long>& counts) {
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double expected = total / static_cast<double>(counts.size());
    double sum = 0.0;
    for (long c : counts)
        sum += (static_cast<double>(c) - expected) * (c - expected) / expected;
    return sum;
}

// One mixed run through every kind of draw, to compare two generators by.
std::vector<double> Draws(Random& random, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.NextUInt32());
        out.push_back(random.Range(-50, 50));
        out.push_back(random.Value());
        out.push_back(random.Range(-2.5f, 4.0f));
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random a(2024);
    Random b(2024);
    const auto first = Draws(a, 500);
    EXPECT_EQ(first, Draws(b, 500));

    Random other(2025);
    EXPECT_NE(first, Draws(other, 500));

    a.Seed(2024);  // reseeding restarts
    EXPECT_EQ(Draws(a, 500), first);

    Random snapshot = a;  // a copy continues the same sequence on its own
    EXPECT_EQ(Draws(snapshot, 100), Draws(a, 100));
}

TEST(Random, RawOutputIsThePcg32Sequence) {
    // Computed independently with arbitrary-precision integer arithmetic from the PCG32
    // seeding and XSH-RR output steps. A change here breaks every recorded seed.
    Random random(12345);
    const std::array<std::uint32_t, 6> raw = {0x8630b53a, 0x16ac2a2c, 0xbade2d7f,
                                              0xd2f5adf8, 0xb84deedd, 0x9836aa9e};
    for (std::uint32_t expected : raw)
        EXPECT_EQ(random.NextUInt32(), expected);
    const std::array<int, 10> ranged = {2, -3, 3, 5, 6, -1, 5, -3, -3, 6};
    for (int expected : ranged)
        EXPECT_EQ(random.Range(-3, 7), expected);
}

TEST(Random, IntRangeStaysInBoundsAndReachesBothEnds) {
    struct Case {
        int min;
        int max;
    };
    const std::vector<Case> cases = {
        {0, 1}, {0, 2}, {-5, 5}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 3}, {-1, 0},
    };
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        int low = INT_MAX;
        int high = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, c.min);
        EXPECT_EQ(high, c.max - 1);
    }

    // The full int span: nothing to check but that it does not overflow (UBSan) and spreads.
    int negatives = 0;
    for (int i = 0; i < 1000; ++i)
        negatives += random.Range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    EXPECT_GT(negatives, 400);
    EXPECT_LT(negatives, 600);
}

TEST(Random, EmptyIntRangeGivesMinWithoutDrawing) {
    Random random(99);
    Random untouched(99);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -5), 5);
    EXPECT_EQ(random.NextUInt32(), untouched.NextUInt32());
}

TEST(Random, FloatsStayInTheirClosedRange) {
    struct Case {
        float min;
        float max;
    };
    const std::vector<Case> cases = {{0.0f, 1.0f}, {0.1f, 0.3f}, {-3.0f, 2.0f}, {4.0f, -4.0f}};
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatEndsAreReachedExactly) {
    // Seeds found by searching for a first draw whose top 24 bits are all clear / all set.
    constexpr std::uint64_t kFirstDrawLowest = 15621964;
    constexpr std::uint64_t kFirstDrawHighest = 7263974;
    EXPECT_EQ(Random(kFirstDrawLowest).Value(), 0.0f);
    EXPECT_EQ(Random(kFirstDrawHighest).Value(), 1.0f);
    EXPECT_EQ(Random(kFirstDrawLowest).Range(-0.6f, 0.1f), -0.6f);
    // -0.6 + (0.1 - -0.6) rounds to just above 0.1: the far end must still hold.
    EXPECT_EQ(Random(kFirstDrawHighest).Range(-0.6f, 0.1f), 0.1f);
    EXPECT_EQ(Random(kFirstDrawHighest).Range(0.9f, 0.2f), 0.2f);
}

TEST(Random, DrawsAreRoughlyUniform) {
    // Fixed seeds, so these are stable; the bounds are far above the 0.1% critical values
    // (27.9 for 9 degrees of freedom, 13.8 for 2) but well below what a real bias gives.
    Random random(31337);

    std::vector<long> ints(10, 0);
    for (int i = 0; i < 100000; ++i)
        ++ints[static_cast<std::size_t>(random.Range(0, 10))];
    EXPECT_LT(ChiSquare(ints), 40.0);

    std::vector<long> floats(10, 0);
    for (int i = 0; i < 100000; ++i) {
        ++floats[std::min<std::size_t>(9, static_cast<std::size_t>(random.Value() * 10.0f))];
    }
    EXPECT_LT(ChiSquare(floats), 40.0);

    // A span of 3 * 2^30 shows both classic faults. Reducing 32 bits by modulo makes the
    // first third of the range twice as likely as each other third. Multiply-and-shift
    // without rejecting makes every value divisible by 3 twice as likely as the others.
    const std::int64_t third = std::int64_t{1} << 30;
    std::vector<long> thirds(3, 0);
    std::vector<long> residues(3, 0);
    for (int i = 0; i < 30000; ++i) {
        const std::int64_t v = random.Range(INT_MIN, static_cast<int>(INT_MIN + 3 * third));
        ++thirds[static_cast<std::size_t>((v - INT_MIN) / third)];
        ++residues[static_cast<std::size_t>((v - INT_MIN) % 3)];
    }
    EXPECT_LT(ChiSquare(thirds), 20.0);
    EXPECT_LT(ChiSquare(residues), 20.0);
}

TEST(Random, ShuffleIsAPermutation) {
    Random random(5);
    for (std::size_t size : {0u, 1u, 2u, 7u, 100u}) {
        SCOPED_TRACE(size);
        std::vector<int> items(size);
        std::iota(items.begin(), items.end(), 0);
        random.Shuffle(std::span<int>(items));
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> original(size);
        std::iota(original.begin(), original.end(), 0);
        EXPECT_EQ(sorted, original);
    }
    std::vector<std::string> words = {"cat", "box", "yarn"};
    random.Shuffle(std::span<std::string>(words));
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"box", "cat", "yarn"}));
}

TEST(Random, ShuffleReachesEveryPositionAndEveryOrderEvenly) {
    Random random(8);
    constexpr int kSize = 5;
    std::array<std::array<long, kSize>, kSize> at{};  // at[item][position]
    for (int round = 0; round < 20000; ++round) {
        std::array<int, kSize> items{0, 1, 2, 3, 4};
        random.Shuffle(std::span<int>(items));
        for (int pos = 0; pos < kSize; ++pos)
            ++at[items[pos]][pos];
    }
    for (int item = 0; item < kSize; ++item) {
        for (int pos = 0; pos < kSize; ++pos) {
            SCOPED_TRACE("item " + std::to_string(item) + " at " + std::to_string(pos));
            EXPECT_GT(at[item][pos], 3000);  // 4000 expected
            EXPECT_LT(at[item][pos], 5000);
        }
    }

    // All 6 orders of three items, evenly: catches a swap partner drawn from the wrong range.
    std::map<std::array<int, 3>, long> orders;
    for (int round = 0; round < 60000; ++round) {
        std::array<int, 3> items{0, 1, 2};
        random.Shuffle(std::span<int>(items));
        ++orders[items];
    }
    ASSERT_EQ(orders.size(), 6u);
    std::vector<long> counts;
    for (const auto& [order, count] : orders)
        counts.push_back(count);
    EXPECT_LT(ChiSquare(counts), 25.0);
}

TEST(Random, GlobalCanBeSeededAndOverridden) {
    Random::Global().Seed(42);
    const std::uint32_t firstOf42 = Random::Global().NextUInt32();
    Random::Global().Seed(42);
    EXPECT_EQ(Random::Global().NextUInt32(), firstOf42);

    Random& builtIn = Random::Global();
    {
        Random::Override outer(1);
        EXPECT_EQ(&Random::Global(), &outer.Generator());
        {
            Random::Override inner(2);
            EXPECT_EQ(&Random::Global(), &inner.Generator());
            EXPECT_EQ(Random::Global().NextUInt32(), Random(2).NextUInt32());
        }
        EXPECT_EQ(&Random::Global(), &outer.Generator());
    }
    EXPECT_EQ(&Random::Global(), &builtIn);

    Random mine(3);
    EXPECT_EQ(Random::Install(&mine), nullptr);
    EXPECT_EQ(&Random::Global(), &mine);
    EXPECT_EQ(Random::Install(nullptr), &mine);
    EXPECT_EQ(&Random::Global(), &builtIn);
}

}  // namespace
}  // namespace platform
