/*
 * Covers both directions between C++ records and JSON: ToJson writes a record, FromJson and
 * ReadJsonFile read text over a record that already has values. A record names its members once,
 * in Fields, and the same list drives writing and reading, so its order fixes both the output and
 * the order of errors. The first tests compare exact text and then write, read back and compare
 * again, down to the bits of floating-point values. The later ones give the reader incomplete,
 * wrong or oversized input and check what it keeps and what it reports.
 */
#include "platform/json/Json.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each field has its own default text, so two swapped members would show in the output.
struct SkinSet {
    std::string skin = "default_skin";
    std::string eyes = "default_eyes";
    std::string run = "default_run";
    std::string boom = "default_boom";

    // Self can be a const record when writing and a mutable one when reading; V is the visitor
    // that receives each name and field.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("skin", self.skin);
        v("eyes", self.eyes);
        v("run", self.run);
        v("boom", self.boom);
    }
};

// An aggregate: the tests build it as {"hat", 1}, so the order of the fields matters and a
// constructor would have to accept the same form.
struct Item {
    std::string prefName;
    int count = 0;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("prefName", self.prefName);
        v("count", self.count);
    }
};

struct Inventory {
    std::vector<Item> Items;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        // The JSON name is this string, not the C++ field name. It also appears in error paths, as
        // in "Items[0].count".
        v("Items", self.Items);
    }
};

// Enums are written as numbers: Angry becomes 2. The underlying type sets the range the reader
// accepts, here 0 to 255.
enum class Mood : std::uint8_t { Calm = 0, Angry = 2 };
// A signed type, so that a negative value, Left as -1, is written and read too.
enum class Lane : std::int8_t { Left = -1, Middle = 0, Right = 1 };

// One field of every supported kind.
struct Everything {
    bool flag = true;
    std::int32_t small = -7;
    // The lowest int64, -9223372036854775808, must come out with all its digits.
    std::int64_t big = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 fits neither an int64 nor, exactly, a double, so passing through either would
    // change the digits.
    std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    // An 8-bit integer is a character type in C++, yet it must be written as the number 255.
    std::uint8_t tiny = 255;
    float ratio = 0.25f;
    // 0.1 has no exact binary form; the expected text is still the short 0.1.
    double precise = 0.1;
    // The quote forces the writer to escape.
    std::string text = "a\"b";
    Mood mood = Mood::Angry;
    Lane lane = Lane::Left;
    // An empty optional field is left out of the output altogether.
    std::optional<int> absent;
    std::optional<int> present = 3;
    // The empty row in the middle must stay as [], or the rows after it would shift.
    std::vector<std::vector<int>> grid = {{1, 2}, {}, {3}};
    // Inside an array an empty optional is written as null; leaving it out would move the 2 to
    // another index.
    std::vector<std::optional<int>> holes = {1, std::nullopt, 2};
    // std::vector<bool> hands out proxy objects instead of bool references, so its elements need
    // handling that other vectors do not.
    std::vector<bool> bits = {true, false};
    std::optional<Item> bonus = Item{"fish", 2};

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        // These calls follow the order of the expected text in WritesEveryFieldKind; moving one
        // changes that output.
        v("flag", self.flag);
        v("small", self.small);
        v("big", self.big);
        v("huge", self.huge);
        v("tiny", self.tiny);
        v("ratio", self.ratio);
        v("precise", self.precise);
        v("text", self.text);
        v("mood", self.mood);
        v("lane", self.lane);
        v("absent", self.absent);
        v("present", self.present);
        v("grid", self.grid);
        v("holes", self.holes);
        v("bits", self.bits);
        v("bonus", self.bonus);
    }
};

// One float and one double, so each case tests both widths in one pass.
struct Reals {
    float f = 0;
    double d = 0;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("f", self.f);
        v("d", self.d);
    }
};

// Wraps a single optional record, to see how a read treats it when empty and when filled.
struct Holder {
    std::optional<Item> item;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("item", self.item);
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutSpaces) {
    EXPECT_EQ(ToJson(SkinSet{}),
              R"({"skin":"default_skin","eyes":"default_eyes","run":"default_run",)"
              R"("boom":"default_boom"})");
    EXPECT_EQ(ToJson(Inventory{}), R"({"Items":[]})");
    // The braces from outside in are the Inventory, its vector and one Item.
    EXPECT_EQ(ToJson(Inventory{{{"hat", 1}}}), R"({"Items":[{"prefName":"hat","count":1}]})");
    EXPECT_EQ(ToJson(Inventory{{{"hat", 1}, {"bow", 0}}}),
              R"({"Items":[{"prefName":"hat","count":1},{"prefName":"bow","count":0}]})");
}

TEST(JsonRecord, WritesEveryFieldKind) {
    // Nothing stands between lane and present, where the empty optional absent would be.
    EXPECT_EQ(ToJson(Everything{}),
              R"({"flag":true,"small":-7,"big":-9223372036854775808,)"
              R"("huge":18446744073709551615,"tiny":255,"ratio":0.25,"precise":0.1,)"
              R"("text":"a\"b","mood":2,"lane":-1,"present":3,"grid":[[1,2],[],[3]],)"
              R"("holes":[1,null,2],"bits":[true,false],"bonus":{"prefName":"fish","count":2}})");
}

TEST(JsonRecord, EveryFieldKindReadsBackAsWritten) {
    // Changes every field away from its default except ratio and precise, which have a round-trip
    // test of their own.
    Everything written;
    written.flag = false;
    written.small = 123456;
    written.big = std::numeric_limits<std::int64_t>::max();
    written.huge = 42;
    written.tiny = 0;
    written.text = "line\nbreak, tab\t, Кот \xF0\x9F\x90\xB1";
    written.mood = Mood::Calm;
    written.lane = Lane::Right;
    // Fills the optional that is empty by default, while present and bonus are emptied below, so
    // both directions occur.
    written.absent = -1;
    written.present.reset();
    written.grid = {{}, {9, 8, 7}};
    written.holes = {std::nullopt};
    written.bits = {false, false, true};
    written.bonus.reset();

    Everything read;  // different values everywhere, except the empty optional
    // Differs from the default 3, so the check below shows that the value set here survived.
    read.present = 5;
    const std::string text = ToJson(written);
    const JsonReadResult result = FromJson(text, read);
    EXPECT_TRUE(result.Ok()) << result.Summary();
    // empty optionals are not written, so the reader keeps its own values
    EXPECT_EQ(read.present, 5);
    // The text has no bonus member either, so the default fish is still there.
    ASSERT_TRUE(read.bonus.has_value());
    EXPECT_EQ(read.bonus->prefName, "fish");
    // Both kept values must go before the comparison, since the text was written without them.
    read.present.reset();
    read.bonus.reset();
    EXPECT_EQ(ToJson(read), text);
}

TEST(JsonRecord, FloatsAndDoublesRoundTripBitForBit) {
    // Covers values without an exact binary form, negative zero, the largest, the smallest normal
    // and the smallest subnormal numbers. The literal 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so the case really stores 2^53.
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
        // Starts at 1, a value no case uses, so a member that is not read gets noticed.
        Reals read{1, 1};
        const std::string text = ToJson(original);
        const JsonReadResult result = FromJson(text, read);
        EXPECT_TRUE(result.Ok()) << text << ": " << result.Summary();
        // Compares the bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.f), std::bit_cast<std::uint32_t>(original.f))
            << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.d), std::bit_cast<std::uint64_t>(original.d))
            << text;
    }
}

// The lenient reader, from a record that holds something other than the defaults.
struct Profile {
    std::string name = "Tom";
    int coins = 5;
    float speed = 1.5f;
    bool sound = true;
    std::optional<int> best = 7;
    SkinSet skins;
    std::vector<Item> items = {{"hat", 1}};

    // Errors follow this order: the null case lists name before coins although its text has coins
    // first.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("coins", self.coins);
        v("speed", self.speed);
        v("sound", self.sound);
        v("best", self.best);
        v("skins", self.skins);
        v("items", self.items);
    }
};

// "blue" differs from the default "default_eyes", so a reader that builds a new SkinSet for
// {"run":"fast"} instead of updating the old one is caught.
Profile StartingProfile() {
    Profile profile;
    profile.skins.eyes = "blue";
    return profile;
}

// One input with its expected outcome. The lambdas in the table must not capture, because change
// is a plain function pointer.
struct LenientCase {
    const char* label;
    std::string input;
    void (*change)(Profile&);         // what the read should do to the starting profile
    std::vector<std::string> errors;  // exact, or a prefix when ending in "..."
};

// For rows in which the read must leave the starting profile as it is.
void Unchanged(Profile&) {}

// Only a trailing "..." makes the match a prefix match. "not valid JSON: ..." then accepts
// whatever detail follows the colon and space.
bool ErrorMatches(const std::string& actual, const std::string& expected) {
    if (expected.ends_with("..."))
        return actual.starts_with(expected.substr(0, expected.size() - 3));
    return actual == expected;
}

TEST(JsonRecord, ReadsLenientlyAndNamesTheFieldOfEveryError) {
    // The object adds a level to the 70 arrays, so the depth is 71 against a limit of 64.
    const std::string deep = R"({"name":)" + std::string(70, '[') + std::string(70, ']') + "}";
    // A row gives a label, the input, the change it should make and the errors. The rows move from
    // missing and unknown members through wrong types, nested records and vectors to number
    // ranges, and end with texts refused as a whole, which must change nothing.
    const std::vector<LenientCase> cases = {
        {"empty object keeps everything", "{}", Unchanged, {}},
        {"missing members keep their values",
         R"({"coins":9})",
         [](Profile& p) { p.coins = 9; },
         {}},
        {"unknown members are ignored",
         R"({"zzz":1,"coins":9,"more":{"a":[1,{"b":null}]}})",
         [](Profile& p) { p.coins = 9; },
         {}},
        {"the last of repeated members wins",
         R"({"coins":1,"coins":2})",
         [](Profile& p) { p.coins = 2; },
         {}},
        {"wrong types leave fields alone and the rest is read",
         R"({"name":5,"coins":"many","speed":2,"sound":1})",
         [](Profile& p) { p.speed = 2; },
         {"name: expected a string, got a number", "coins: expected a number, got a string",
          "sound: expected a boolean, got a number"}},
        {"null is the wrong type for a plain field",
         R"({"coins":null,"name":null})",
         Unchanged,
         // in the order of the record's fields, not of the text
         {"name: expected a string, got null", "coins: expected a number, got null"}},
        {"null empties an optional", R"({"best":null})", [](Profile& p) { p.best.reset(); }, {}},
        {"an optional of the wrong type is kept",
         R"({"best":"x"})",
         Unchanged,
         {"best: expected a number, got a string"}},
        {"a nested record keeps the members it is not given",
         R"({"skins":{"run":"fast"}})",
         [](Profile& p) { p.skins.run = "fast"; },
         {}},
        {"a nested record of the wrong type is kept",
         R"({"skins":["a"],"coins":1})",
         [](Profile& p) { p.coins = 1; },
         {"skins: expected an object, got an array"}},
        {"an array replaces the vector and errors carry the element path",
         R"({"items":[{"prefName":"a","count":1},{"prefName":"b"},{"prefName":"c","count":"x"}]})",
         [](Profile& p) {
             // The vector grows from one element to three. An absent count and a refused one both
             // leave the 0 a fresh Item starts with, but only the refused one is reported.
             p.items = {{"a", 1}, {"b", 0}, {"c", 0}};
         },
         {"items[2].count: expected a number, got a string"}},
        {"an unreadable element stays in place as a default",
         R"({"items":[7,{"prefName":"b","count":2}]})",
         [](Profile& p) {
             // The old {"hat", 1} in slot 0 is not kept: the 7 cannot be read, so a default Item
             // fills the slot, and the indexes still match the text.
             p.items = {{"", 0}, {"b", 2}};
         },
         {"items[0]: expected an object, got a number"}},
        {"an empty array empties the vector",
         R"({"items":[]})",
         [](Profile& p) { p.items.clear(); },
         {}},
        {"an object where an array belongs is refused",
         R"({"items":{"prefName":"a"}})",
         Unchanged,
         {"items: expected an array, got an object"}},
        {"whole numbers in any notation fill integers",
         R"({"coins":4.0,"best":12e2})",
         [](Profile& p) {
             // Whole values count as integers in any notation: 12e2 is 1200.
             p.coins = 4;
             p.best = 1200;
         },
         {}},
        {"integers fill floats", R"({"speed":3})", [](Profile& p) { p.speed = 3; }, {}},
        {"a fraction is not an integer",
         R"({"coins":2.5})",
         Unchanged,
         {"coins: expected a whole number, got 2.5"}},
        {"integers beyond the field are refused",
         R"({"coins":3000000000,"items":[{"count":-2147483649}]})",
         [](Profile& p) {
             // -2147483649 is one below the int minimum. Its element was created before the count
             // was refused, so an Item with count 0 remains, while coins stays at 5.
             p.items = {{"", 0}};
         },
         {"coins: 3000000000 is out of range (-2147483648 to 2147483647)",
          "items[0].count: -2147483649 is out of range (-2147483648 to 2147483647)"}},
        {"numbers beyond a float are refused",
         R"({"speed":1e39})",
         Unchanged,
         {"speed: 1e+39 is out of range for a float"}},
        {"not JSON at all leaves the record untouched",
         "hello",
         Unchanged,
         {"not valid JSON: ..."}},
        {"empty text", "", Unchanged, {"not valid JSON: ..."}},
        {"truncated text leaves the record untouched",
         R"({"coins":9,"name":"Jo)",
         Unchanged,
         {"not valid JSON: ..."}},
        {"anything after the object is refused",
         R"({"coins":9} {"coins":8})",
         Unchanged,
         {"not valid JSON: ..."}},
        {"a top-level array is refused",
         R"([{"coins":9}])",
         Unchanged,
         {"top level: expected an object, got an array"}},
        {"a top-level string is refused",
         R"("coins")",
         Unchanged,
         {"top level: expected an object, got a string"}},
        {"too deep nesting is refused before parsing",
         deep,
         Unchanged,
         {"nested deeper than 64 levels"}},
    };
    // Each case reads into its own new profile, so the order of the rows does not matter.
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Applying the change to a second starting profile yields the full expected record,
        // including the fields that must not move.
        Profile expected = StartingProfile();
        c.change(expected);
        Profile profile = StartingProfile();
        const JsonReadResult result = FromJson(c.input, profile);
        // The written text stands in for a field-by-field comparison, and a cleared best is
        // visible because its member disappears.
        EXPECT_EQ(ToJson(profile), ToJson(expected));
        EXPECT_EQ(result.Ok(), c.errors.empty());
        // Also protects the loop below from indexing past the end. It ends the whole test on a
        // mismatch, so later rows are then not run.
        ASSERT_EQ(result.Errors().size(), c.errors.size()) << result.Summary();
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_TRUE(ErrorMatches(result.Errors()[i], c.errors[i])) << result.Errors()[i];
        }
    }
}

TEST(JsonRecord, OptionalRecordsStartFromTheirCurrentValue) {
    // Goes through three reads in a row; the later ones rely on the values left by the earlier
    // ones.
    Holder holder;
    EXPECT_TRUE(FromJson(R"({"item":{"count":3}})", holder).Ok());
    ASSERT_TRUE(holder.item.has_value());
    EXPECT_EQ(holder.item->prefName, "");
    EXPECT_EQ(holder.item->count, 3);

    // Merges into the existing Item, so the count of 3 from the first read stays.
    EXPECT_TRUE(FromJson(R"({"item":{"prefName":"cap"}})", holder).Ok());
    EXPECT_EQ(holder.item->prefName, "cap");
    EXPECT_EQ(holder.item->count, 3);

    // The 5 is reported as an error and the Item remains filled.
    EXPECT_FALSE(FromJson(R"({"item":5})", holder).Ok());
    EXPECT_EQ(holder.item->prefName, "cap");
}

TEST(JsonRecord, SmallAndUnsignedIntegersCheckTheirOwnRange) {
    // The defaults matter here: tiny is 255, huge the uint64 maximum and mood Angry, and refused
    // members must leave them so.
    Everything record;
    const JsonReadResult result =
        FromJson(R"({"tiny":256,"huge":-1,"mood":300,"lane":-128,"small":-2147483648})", record);
    EXPECT_EQ(record.tiny, 255);
    // Converting -1 to uint64 would give this same number, so the refusal itself is proved by the
    // error list below.
    EXPECT_EQ(record.huge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(record.mood, Mood::Angry);
    // -128 is the lowest int8 value and names no Lane, yet it is accepted: only the range of the
    // underlying type is checked.
    EXPECT_EQ(static_cast<int>(record.lane), -128);
    EXPECT_EQ(record.small, std::numeric_limits<std::int32_t>::min());
    // Listed in field order, huge, tiny, mood, while the text has tiny first. Lane and small are
    // in range and add nothing.
    EXPECT_EQ(result.Errors(),
              (std::vector<std::string>{"huge: -1 is out of range (0 to 18446744073709551615)",
                                        "tiny: 256 is out of range (0 to 255)",
                                        "mood: 300 is out of range (0 to 255)"}));
}

TEST(JsonRecord, ResultSummaryIsOneLineAndCountsEveryError) {
    Inventory inventory;
    std::string text = R"({"Items":[)";
    // Builds 120 elements with a comma before each but the first, so there is one error for each.
    for (int i = 0; i < 120; ++i)
        text += std::string(i ? "," : "") + R"({"count":"x"})";
    text += "]}";
    const JsonReadResult result = FromJson(text, inventory);
    EXPECT_EQ(inventory.Items.size(), 120u);
    EXPECT_EQ(result.ErrorCount(), 120u);
    // The number of stored messages is capped while ErrorCount keeps the true total. The check
    // needs a cap of at most 120.
    EXPECT_EQ(result.Errors().size(), JsonReadResult::kMaxKeptErrors);
    EXPECT_EQ(result.Summary(),
              "120 errors, first: Items[0].count: expected a number, got a string");

    // An empty object is a valid read that changes nothing, so the summary is "ok" in spite of the
    // errors of the read before.
    EXPECT_EQ(FromJson("{}", inventory).Summary(), "ok");
    EXPECT_EQ(FromJson("[]", inventory).Summary(),
              "1 error: top level: expected an object, got an array");
}

TEST(JsonRecord, ReadsFromANodeOfAContentDocument) {
    const JsonDocument doc = JsonDocument::Parse(
        R"({"shop":[{"prefName":"hat","count":2},{"prefName":"bow","count":"lots"}]})");
    Item second;
    // The node is the top level of this read, so the error path is "count" without "shop[1]" in
    // front.
    const JsonReadResult result = FromJson(doc.Root().Find("shop").At(1), second);
    EXPECT_EQ(second.prefName, "bow");
    EXPECT_EQ(result.Errors(),
              (std::vector<std::string>{"count: expected a number, got a string"}));
    // "got nothing" stands for a missing node, which keeps it apart from "got null".
    EXPECT_EQ(FromJson(doc.Root().Find("nothing"), second).Summary(),
              "1 error: top level: expected an object, got nothing");
}

// The file tests share a temporary folder and a profile with known starting values.
class JsonRecordFile : public ::testing::Test {
protected:
    test::TempFolder folder;
    Profile profile = StartingProfile();
};

TEST_F(JsonRecordFile, ReadsAGoodFile) {
    // Write returns the path of the new file, which is then passed to the reader. The Cyrillic
    // name checks that UTF-8 comes through a file unchanged.
    const auto file = folder.Write("profile.json", R"({"coins":12,"name":"Мурка"})");
    EXPECT_TRUE(ReadJsonFile(file, profile).Ok());
    EXPECT_EQ(profile.coins, 12);
    EXPECT_EQ(profile.name, "Мурка");
}

TEST_F(JsonRecordFile, EveryErrorStartsWithTheFileName) {
    const auto broken = folder.Write("broken.json", R"({"coins":)");
    // The only file here that is valid JSON; it fails on two members, so two errors are expected,
    // each with the path in front.
    const auto wrong = folder.Write("wrong.json", R"({"coins":"x","items":[{"count":true}]})");
    const auto tooBig = folder.Write("big.json", "{}");
    // One byte over the limit is enough. Growing the file this way avoids building such a large
    // text in memory.
    std::filesystem::resize_file(tooBig, JsonDocument::kMaxFileBytes + 1);
    const auto missing = folder.Path() / "missing.json";
    const auto aFolder = folder.Path();

    // The errors are matched as prefixes after the path, so details such as sizes or parser
    // wording can vary.
    struct FileCase {
        std::filesystem::path file;
        std::vector<std::string> errors;  // after "<path>: "
    };
    const std::vector<FileCase> cases = {
        {missing, {"file not found"}},
        {aFolder, {"not a regular file"}},
        {tooBig, {"file too large ("}},
        {broken, {"not valid JSON: "}},
        {wrong,
         {"coins: expected a number, got a string",
          "items[0].count: expected a number, got a boolean"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Reads into a copy, so the fixture's profile stays at its starting values for the next
        // case.
        Profile read = profile;
        const JsonReadResult result = ReadJsonFile(c.file, read);
        // Guards the indexing in the loop below.
        ASSERT_EQ(result.Errors().size(), c.errors.size()) << result.Summary();
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_TRUE(result.Errors()[i].starts_with(c.file.string() + ": " + c.errors[i]))
                << result.Errors()[i];
        }
        // The starting value must survive each of these files, including the one whose coins is a
        // string.
        EXPECT_EQ(read.coins, 5);
    }
}

}  // namespace
}  // namespace platform
