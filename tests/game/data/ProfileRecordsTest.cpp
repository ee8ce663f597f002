// The stored texts of the profile's records: exact on writing (other versions and the
// backend read them), lenient on reading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InventoryArray.h"
#include "data/InventoryData.h"
#include "data/ProfileServerStruct.h"
#include "data/SkinSetServerStruct.h"
#include "platform/json/Json.h"

namespace game {
namespace {

// Pins the JSON texts of the profile's records in both directions. On writing, the whole text is
// compared, so member order and the spelling of names count: the same item is "ItemID" inside
// InventoryArray but "itemID" inside InventoryData. On reading, the tests feed reordered, partial,
// mistyped and cut texts and check which fields survive. The cosmetics record has its own
// conversions to and from a text and a slot dictionary, while the other records go through
// platform::ToJson and platform::FromJson.
TEST(ProfileRecords, WriteTheStoredTextsExactly) {
    struct Case {
        const char* what;
        std::string written;
        const char* expected;
    };
    const Case cases[] = {
        {"no items", platform::ToJson(InventoryArray{}), R"({"Items":[]})"},
        {"one item", platform::ToJson(InventoryArray{{{"red_skin", "", ""}}}),
         R"({"Items":[{"ItemID":"red_skin","ItemName":"","ItemDescription":""}]})"},
        {"default cosmetics",
         SkinSetServerStruct{"red_skin", "eyes_0", "noruneffect", "impact_boom"}.ToSting(),
         R"({"skin":"red_skin","eyes":"eyes_0","run":"noruneffect","boom":"impact_boom"})"},
        {"progress", platform::ToJson(ProfileServerStruct{4, 130}),
         R"({"Level":4,"NextLevelProgress":130})"},
        {"inventory message", platform::ToJson(InventoryData{7, {{"a", "b", "c"}}, "t"}),
         R"({"Coins":7,"Items":[{"itemID":"a","itemName":"b","itemDescription":"c"}],)"
         R"("ItemsAsString":"t"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(ProfileRecords, CosmeticsTextIsReadLeniently) {
    struct Case {
        const char* text;
        std::vector<std::string> slots;  // skin, eyes, run, boom
    };
    const Case cases[] = {
        {R"({"boom":"b","run":"r","eyes":"e","skin":"s"})", {"s", "e", "r", "b"}},
        {R"({"skin":"s","hat":"top","eyes":"e","run":"r","boom":"b"})", {"s", "e", "r", "b"}},
        {R"({"skin":"s"})", {"s", "", "", ""}},
        {R"({"skin":5,"eyes":null,"run":["r"],"boom":"b"})", {"", "", "", "b"}},
        {R"({"skin":"s","eyes":"e")", {"", "", "", ""}},  // truncated
        {"red_skin", {"", "", "", ""}},
        {R"(["s","e","r","b"])", {"", "", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A bad value costs only its own slot, but a text that does not parse as a whole object
        // costs all four: in the truncated case "skin" is complete before the cut and still reads
        // as empty.
        const SkinSetServerStruct read = SkinSetServerStruct::FromString(c.text);
        EXPECT_EQ((std::vector<std::string>{read.skin, read.eyes, read.run, read.boom}), c.slots)
            << c.text;
    }
}

TEST(ProfileRecords, CosmeticsConvertToAndFromTheSlotDictionary) {
    const SkinSetServerStruct set{"s", "e", "r", "b"};
    const SkinDictionary keys = set.ToDictionary();
    EXPECT_EQ(keys, (SkinDictionary{{"skin", "s"}, {"eyes", "e"}, {"boom", "b"}, {"run", "r"}}));
    // The round trip is compared as text, which covers all four slots at once.
    EXPECT_EQ(SkinSetServerStruct::FromDictionary(keys).ToSting(), set.ToSting());

    // Other types in the dictionary are not slots; a missing slot is empty.
    const SkinSetServerStruct partial =
        SkinSetServerStruct::FromDictionary({{"skin", "s"}, {"hat", "top"}});
    EXPECT_EQ(partial.ToSting(), R"({"skin":"s","eyes":"","run":"","boom":""})");
}

TEST(ProfileRecords, ProgressAndInventoryTextsIgnoreUnknownMembersAndKeepMissingOnes) {
    // Starts from values other than zero, so a Level that was kept (2) can be told from one that
    // was reset.
    ProfileServerStruct progress{2, 9};
    EXPECT_TRUE(platform::FromJson(R"({"NextLevelProgress":15,"Stars":3})", progress).Ok());
    EXPECT_EQ(progress.Level, 2);
    EXPECT_EQ(progress.NextLevelProgress, 15);

    InventoryArray inventory;
    EXPECT_TRUE(platform::FromJson(R"({"Version":2,"Items":[{"ItemName":"n","ItemID":"a","x":1}]})",
                                   inventory)
                    .Ok());
    // Stops the test here on a wrong count, because the next line indexes the first item.
    ASSERT_EQ(inventory.Items.size(), 1u);
    EXPECT_EQ(inventory.Items[0], (IventoryItem{"a", "n", ""}));
}

}  // namespace
}  // namespace game
