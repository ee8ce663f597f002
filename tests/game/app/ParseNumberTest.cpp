/*
 * Checks how command-line numbers are read: whole numbers, 64-bit seeds, decimals and the frame
 * count of a timed run. Each parser returns whether it accepted the text, writes the value only
 * then, and otherwise fills the error string. The tables rely on that contract: the output starts
 * at a value that no accepted row yields, so a write on a refused row is seen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/ParseNumber.h"

namespace {

TEST(ParseNumberTest, IntegersAreWholeDecimalNumbersInRange) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"1000", true, 1000},
        {"-1", false, 0},
        {"1001", false, 0},
        {"1.5", false, 0},
        {"1.0", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"", false, 0},
        {" 7", false, 0},
        {"7 ", false, 0},
        {"+7", false, 0},
        {"7abc", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // -99 lies outside 0 to 1000, so it cannot be mistaken for a parsed value.
        std::int64_t value = -99;
        std::string error;
        EXPECT_EQ(app_args::ParseInteger("--seed", c.text, 0, 1000, value, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(value, -99) << "a refused argument leaves the value";
            EXPECT_EQ(error, std::string("--seed: expected a whole number from 0 to 1000, got '") +
                                 c.text + "'");
        }
    }
    std::int64_t value = 0;
    std::string error;
    // The largest signed value is both the upper bound and the argument; an overflow check that
    // stops one too early fails here.
    EXPECT_TRUE(
        app_args::ParseInteger("--seed", "9223372036854775807", 0, INT64_MAX, value, error));
    EXPECT_EQ(value, INT64_MAX);
}

// A series of runs derives its seeds over the whole 64-bit range; each must replay alone.
TEST(ParseNumberTest, SeedsTakeTheWhole64BitRange) {
    // 2^64 - 1 is accepted and 2^64 is refused, not wrapped round to 0.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},
        {"18446744073709551615", true},
        {"18446744073709551616", false},
        {"-1", false},
        {"", false},
        {"1.5", false},
        {"0x10", false},
        {"7 ", false},
    };
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(text);
        std::uint64_t seed = 5;
        std::string error;
        EXPECT_EQ(app_args::ParseSeed("--seed", text, seed, error), ok);
        EXPECT_EQ(error.empty(), ok);
        if (!ok) {
            EXPECT_EQ(seed, 5u) << "a refused argument leaves the value";
        }
    }
    std::uint64_t seed = 0;
    std::string error;
    ASSERT_TRUE(app_args::ParseSeed("--seed", "18446744073709551615", seed, error));
    EXPECT_EQ(seed, UINT64_MAX);
}

TEST(ParseNumberTest, DecimalsAreFiniteAndInRange) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The range starts at 0.001, so "0" is refused although it is a well-formed decimal. A point
    // needs digits on both sides, which rules out ".5" and "5.".
    const Case cases[] = {
        {"2", true, 2.0},    {"0.25", true, 0.25}, {"600", true, 600.0}, {"-1", false, 0},
        {"600.5", false, 0}, {"0", false, 0},      {"nan", false, 0},    {"-nan", false, 0},
        {"inf", false, 0},   {"1e2", false, 0},    {"0x1p3", false, 0},  {".5", false, 0},
        {"5.", false, 0},    {"1.2.3", false, 0},  {"", false, 0},       {" 1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99;
        std::string error;
        EXPECT_EQ(app_args::ParseDecimal("--minutes", c.text, 0.001, 600, value, error), c.ok);
        if (c.ok) {
            // 2, 0.25 and 600 have exact binary forms, so plain equality holds.
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, -99);
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(
                error.rfind("--minutes: expected a decimal number from 0.001 to 600, got '", 0), 0u)
                << error;
        }
    }
}

TEST(ParseNumberTest, ARefusedArgumentIsQuotedShortAndPrintable) {
    std::int64_t value = 0;
    std::string error;
    // 7 characters and 100 nines make 107. Quoted whole in the wording of the first test, the
    // message would be about 160 long, so the limit of 120 below proves that the text is cut.
    const std::string hostile = std::string("1\n\x1b[31m") + std::string(100, '9');
    EXPECT_FALSE(app_args::ParseInteger("--every", hostile, 1, 10, value, error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_LT(error.size(), 120u);
    EXPECT_NE(error.find("...'"), std::string::npos) << error;
}

TEST(ParseNumberTest, ATimedRunLastsAtLeastOneFrame) {
    // No frame count would be 0: "run until quit".
    const struct {
        // At 60 frames a second 0.02 s is 1.2 frames and gives 1, while 0.001 s is 0.06 and is
        // still raised to 1.
        double seconds;
        std::uint64_t frames;
    } cases[] = {{20, 1200}, {1, 60}, {0.02, 1}, {0.01, 1}, {0.001, 1}, {3600, 216000}};
    for (const auto& c : cases)
        EXPECT_EQ(app_args::FramesFor(c.seconds, 60), c.frames) << c.seconds;
}

}  // namespace
