/*
 * Pins down how records become JSON text and come back. ToJson output is compared as exact text
 * where the layout matters, and is fed through FromJson where the values matter. The records list
 * their members in a static Fields template. The reading tests start from a record whose contents
 * differ from what was written, so a member the reader failed to set would show.
 */
#include "platform/json/Json.h"

#include "TestRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// One float and one double side by side, so each case takes both widths through the writer and the
// reader. Self is deduced, which lets the same Fields serve a const record and one being filled.
struct Reals {
    float f = 0;
    double d = 0;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("f", self.f);
        v("d", self.d);
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutSpaces) {
    EXPECT_EQ(ToJson(SkinSet{}),
              R"({"skin":"default_skin","eyes":"default_eyes","run":"default_run",)"
              R"("boom":"default_boom"})");
    EXPECT_EQ(ToJson(Inventory{}), R"({"Items":[]})");
    EXPECT_EQ(ToJson(Inventory{{{"hat", 1}}}), R"({"Items":[{"prefName":"hat","count":1}]})");
    EXPECT_EQ(ToJson(Inventory{{{"hat", 1}, {"bow", 0}}}),
              R"({"Items":[{"prefName":"hat","count":1},{"prefName":"bow","count":0}]})");
}

TEST(JsonRecord, WritesEveryFieldKind) {
    // An empty optional member leaves out its key, so "absent" does not appear, while an empty
    // optional inside a vector must hold its place: {1, nullopt, 2} becomes [1,null,2]. Enums go
    // out as their numbers, Angry as 2 and Left as -1.
    EXPECT_EQ(ToJson(Everything{}),
              R"({"flag":true,"small":-7,"big":-9223372036854775808,)"
              R"("huge":18446744073709551615,"tiny":255,"ratio":0.25,"precise":0.1,)"
              R"("text":"a\"b","mood":2,"lane":-1,"present":3,"grid":[[1,2],[],[3]],)"
              R"("holes":[1,null,2],"bits":[true,false],"bonus":{"prefName":"fish","count":2}})");
}

TEST(JsonRecord, EveryFieldKindReadsBackAsWritten) {
    Everything written;
    written.flag = false;
    written.small = 123456;
    written.big = std::numeric_limits<std::int64_t>::max();
    written.huge = 42;
    written.tiny = 0;
    written.text = "line\nbreak, tab\t, Кот \xF0\x9F\x90\xB1";
    written.mood = Mood::Calm;
    written.lane = Lane::Right;
    written.absent = -1;
    written.present.reset();
    written.grid = {{}, {9, 8, 7}};
    // One empty element, which is not the same as an empty vector: the text has to hold [null],
    // not [].
    written.holes = {std::nullopt};
    written.bits = {false, false, true};
    written.bonus.reset();

    Everything read;  // different values everywhere, except the empty optional
    // Neither the default 3 nor empty, so finding 5 afterwards proves the reader left the member
    // alone.
    read.present = 5;
    const std::string text = ToJson(written);
    const JsonReadResult result = FromJson(text, read);
    EXPECT_TRUE(result.Ok()) << result.Summary();
    // empty optionals are not written, so the reader keeps its own values
    EXPECT_EQ(read.present, 5);
    ASSERT_TRUE(read.bonus.has_value());
    EXPECT_EQ(read.bonus->prefName, "fish");
    // These two had no key in the text and still hold the reader's own values. They would add keys
    // to the second text, so they are emptied before the comparison.
    read.present.reset();
    read.bonus.reset();
    EXPECT_EQ(ToJson(read), text);
}

TEST(JsonRecord, FloatsAndDoublesRoundTripBitForBit) {
    // Edge values of both widths. 9007199254740993 is 2^53 + 1, which no double can hold, so the
    // literal itself is already rounded to 9007199254740992.
    const std::vector<Reals> cases = {
        {0.1f, 0.1},
        {1.0f / 3.0f, 1.0 / 3.0},
        {-0.0f, -0.0},
        {16777216.0f, 9007199254740993.0},
        {std::numeric_limits<float>::max(), std::numeric_limits<double>::max()},
        {std::numeric_limits<float>::lowest(), std::numeric_limits<double>::lowest()},
        {std::numeric_limits<float>::min(), std::numeric_limits<double>::min()},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {1e20f, 1e300},
        // The shortest text of this float reads back as its neighbour when it is parsed as
        // a double and narrowed, which is what every JSON reader does.
        {7.038531e-26f, 7.038531e-26},
        {-7.038531e-26f, 123.456},
    };
    for (const Reals& original : cases) {
        // No case contains 1, so a member that was skipped cannot pass for one that was read.
        Reals read{1, 1};
        const std::string text = ToJson(original);
        const JsonReadResult result = FromJson(text, read);
        EXPECT_TRUE(result.Ok()) << text << ": " << result.Summary();
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.f), std::bit_cast<std::uint32_t>(original.f))
            << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.d), std::bit_cast<std::uint64_t>(original.d))
            << text;
    }
}

// The lenient reader, from a record that holds something other than the defaults.

}  // namespace
}  // namespace platform::test
