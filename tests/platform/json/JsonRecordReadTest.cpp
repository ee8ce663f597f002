/*
 * Checks how JSON is read over records that already hold values: FromJson takes text or a
 * JsonNode, ReadJsonFile takes a path, and both return a JsonReadResult listing the errors. A bad
 * member is reported with its path and skipped while the rest is still read; text that fails as a
 * whole changes nothing. The large table runs one input per case against a starting Profile and
 * compares the outcome with an expected copy. The remaining tests cover optional records, integer
 * ranges, the error summary and files.
 */
#include "platform/json/Json.h"

#include "../TempFolder.h"
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// A record with nothing but an optional record in it, to watch that optional go from empty to
// filled.
struct Holder {
    std::optional<Item> item;
    // Self can bind to a const or a mutable record, so one list of fields serves both writing and
    // reading.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("item", self.item);
    }
};

// The plain fields start away from zero, empty or false, so a field that is reset by mistake shows
// up.
struct Profile {
    std::string name = "Tom";
    int coins = 5;
    float speed = 1.5f;
    bool sound = true;
    std::optional<int> best = 7;
    SkinSet skins;
    std::vector<Item> items = {{"hat", 1}};

    // The order of these calls is the order in which errors are reported, whatever the order in
    // the text.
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

// Eyes is set after construction, so a read that rebuilt skins from scratch would lose it.
Profile StartingProfile() {
    Profile profile;
    profile.skins.eyes = "blue";
    return profile;
}

// One row of the table below. The change is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct LenientCase {
    const char* label;
    std::string input;
    void (*change)(Profile&);         // what the read should do to the starting profile
    std::vector<std::string> errors;  // exact, or a prefix when ending in "..."
};

void Unchanged(Profile&) {}

// "not valid JSON: ..." loses its three dots and must then match the start of the message, which
// leaves the rest of the wording open.
bool ErrorMatches(const std::string& actual, const std::string& expected) {
    if (expected.ends_with("..."))
        return actual.starts_with(expected.substr(0, expected.size() - 3));
    return actual == expected;
}

TEST(JsonRecord, ReadsLenientlyAndNamesTheFieldOfEveryError) {
    // 70 arrays inside one object make 71 levels, more than the 64 allowed.
    const std::string deep = R"({"name":)" + std::string(70, '[') + std::string(70, ']') + "}";
    // Errors of single members come one per bad member, in field order. Errors of the whole text,
    // such as bad syntax, a wrong top level or too deep nesting, give exactly one error and leave
    // the profile as it was.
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
             // The member b has no count and c has a bad one, so both end with the 0 of a fresh
             // Item. Only c is an error.
             p.items = {{"a", 1}, {"b", 0}, {"c", 0}};
         },
         {"items[2].count: expected a number, got a string"}},
        {"an unreadable element stays in place as a default",
         R"({"items":[7,{"prefName":"b","count":2}]})",
         [](Profile& p) {
             // Slot 0 held {"hat", 1} before. The 7 leaves a fresh Item there and not the old one,
             // and b keeps its index 1.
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
             // 4.0 and 12e2 have whole values, 4 and 1200, so integers accept them, unlike the 2.5
             // further down.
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
             // The array still replaces the vector although its element's only member is refused,
             // so one default Item remains. Coins keeps its 5.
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
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The expected profile starts from the same values as the one being read, so each case
        // states only what differs.
        Profile expected = StartingProfile();
        c.change(expected);
        Profile profile = StartingProfile();
        const JsonReadResult result = FromJson(c.input, profile);
        // Comparing the written text checks all fields at once. An empty optional is left out of
        // it, so clearing best shows as well.
        EXPECT_EQ(ToJson(profile), ToJson(expected));
        EXPECT_EQ(result.Ok(), c.errors.empty());
        // The counts must agree before the loop below indexes both lists.
        ASSERT_EQ(result.Errors().size(), c.errors.size()) << result.Summary();
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_TRUE(ErrorMatches(result.Errors()[i], c.errors[i])) << result.Errors()[i];
        }
    }
}

TEST(JsonRecord, OptionalRecordsStartFromTheirCurrentValue) {
    // The three reads work on the same holder, each starting from what the one before left.
    Holder holder;
    EXPECT_TRUE(FromJson(R"({"item":{"count":3}})", holder).Ok());
    ASSERT_TRUE(holder.item.has_value());
    EXPECT_EQ(holder.item->prefName, "");
    EXPECT_EQ(holder.item->count, 3);

    // The optional now has a value, so the read merges into it: prefName changes and count stays
    // 3.
    EXPECT_TRUE(FromJson(R"({"item":{"prefName":"cap"}})", holder).Ok());
    EXPECT_EQ(holder.item->prefName, "cap");
    EXPECT_EQ(holder.item->count, 3);

    // A wrong type neither empties the optional nor alters the record inside.
    EXPECT_FALSE(FromJson(R"({"item":5})", holder).Ok());
    EXPECT_EQ(holder.item->prefName, "cap");
}

TEST(JsonRecord, SmallAndUnsignedIntegersCheckTheirOwnRange) {
    Everything record;
    const JsonReadResult result =
        FromJson(R"({"tiny":256,"huge":-1,"mood":300,"lane":-128,"small":-2147483648})", record);
    // A plain narrowing cast would have turned 256 into 0.
    EXPECT_EQ(record.tiny, 255);
    EXPECT_EQ(record.huge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(record.mood, Mood::Angry);
    // Enums are checked against their underlying integer type and not against their named values,
    // so -128 passes.
    EXPECT_EQ(static_cast<int>(record.lane), -128);
    EXPECT_EQ(record.small, std::numeric_limits<std::int32_t>::min());
    // Follows the fields of the record: huge comes first although the text starts with tiny.
    EXPECT_EQ(result.Errors(),
              (std::vector<std::string>{"huge: -1 is out of range (0 to 18446744073709551615)",
                                        "tiny: 256 is out of range (0 to 255)",
                                        "mood: 300 is out of range (0 to 255)"}));
}

TEST(JsonRecord, ResultSummaryIsOneLineAndCountsEveryError) {
    Inventory inventory;
    std::string text = R"({"Items":[)";
    // Puts a comma before each element but the first.
    for (int i = 0; i < 120; ++i)
        text += std::string(i ? "," : "") + R"({"count":"x"})";
    text += "]}";
    const JsonReadResult result = FromJson(text, inventory);
    // The elements stay although each has a bad count. ErrorCount goes on past the number of
    // messages kept, so kMaxKeptErrors must not exceed 120 here.
    EXPECT_EQ(inventory.Items.size(), 120u);
    EXPECT_EQ(result.ErrorCount(), 120u);
    EXPECT_EQ(result.Errors().size(), JsonReadResult::kMaxKeptErrors);
    EXPECT_EQ(result.Summary(),
              "120 errors, first: Items[0].count: expected a number, got a string");

    // Each read returns a new result, so the 120 errors do not carry over.
    EXPECT_EQ(FromJson("{}", inventory).Summary(), "ok");
    EXPECT_EQ(FromJson("[]", inventory).Summary(),
              "1 error: top level: expected an object, got an array");
}

TEST(JsonRecord, ReadsFromANodeOfAContentDocument) {
    const JsonDocument doc = JsonDocument::Parse(
        R"({"shop":[{"prefName":"hat","count":2},{"prefName":"bow","count":"lots"}]})");
    Item second;
    // Paths start at the node passed in: the error says "count", not "shop[1].count".
    const JsonReadResult result = FromJson(doc.Root().Find("shop").At(1), second);
    EXPECT_EQ(second.prefName, "bow");
    EXPECT_EQ(result.Errors(),
              (std::vector<std::string>{"count: expected a number, got a string"}));
    // A missing node is an error and does not count as an empty object.
    EXPECT_EQ(FromJson(doc.Root().Find("nothing"), second).Summary(),
              "1 error: top level: expected an object, got nothing");
}

// Gives each file test its own folder and a starting profile.
class JsonRecordFile : public ::testing::Test {
protected:
    TempFolder folder;
    Profile profile = StartingProfile();
};

TEST_F(JsonRecordFile, ReadsAGoodFile) {
    const auto file = folder.Write("profile.json", R"({"coins":12,"name":"Мурка"})");
    EXPECT_TRUE(ReadJsonFile(file, profile).Ok());
    EXPECT_EQ(profile.coins, 12);
    EXPECT_EQ(profile.name, "Мурка");
}

TEST_F(JsonRecordFile, EveryErrorStartsWithTheFileName) {
    // The text ends in the middle, so the parser must refuse it.
    const auto broken = folder.Write("broken.json", R"({"coins":)");
    const auto wrong = folder.Write("wrong.json", R"({"coins":"x","items":[{"count":true}]})");
    const auto tooBig = folder.Write("big.json", "{}");
    // Grows the file to one byte past the limit. The size alone must get it refused, before any
    // complaint about its content.
    std::filesystem::resize_file(tooBig, JsonDocument::kMaxFileBytes + 1);
    const auto missing = folder.Path() / "missing.json";
    const auto aFolder = folder.Path();

    // Each text is a prefix of the expected message, so "file too large (" leaves the sizes open.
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
        // A fresh copy for each case keeps one read from affecting the next.
        Profile read = profile;
        const JsonReadResult result = ReadJsonFile(c.file, read);
        // Must hold before the loop indexes Errors().
        ASSERT_EQ(result.Errors().size(), c.errors.size()) << result.Summary();
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_TRUE(result.Errors()[i].starts_with(c.file.string() + ": " + c.errors[i]))
                << result.Errors()[i];
        }
        // 5 is the starting value: none of these files supplies a usable number for coins.
        EXPECT_EQ(read.coins, 5);
    }
}

}  // namespace
}  // namespace platform::test
