/*
 * Holds the shipped content to its numeric and list-length limits. The main test spoils one field
 * of freshly loaded content per case and compares the exact text that CheckLimits reports. Two
 * more tests pass a small record with its own limit table, to see what happens when a limit is not
 * declared and when errors pile up. The last two follow the order used at load: limits come first,
 * then linking, then the rules, so a value out of range has to be stopped before anything is built
 * from it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "scene/content/ContentChecker.h"
#include "scene/content/ContentLimits.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"

namespace game::content {
namespace {

// Loads the real data files afresh on each call, so a caller may spoil the result freely. Load's
// return value is not used; the error list decides. A failure here is recorded but does not stop
// the caller, because gtest's ASSERT macros cannot be used in a function that returns a value.
GameContent Shipped() {
    GameContent c;
    std::vector<std::string> errors;
    c.Load(scene::DefaultAssetFolder() / "Data", errors);
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

// Ends every line with a newline, the last one included, so comparing with one expected line plus
// "\n" also proves that no second line was reported.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Each limit at its edge, one past it and at the int extremes; expected "" means accepted.
TEST(ContentLimitsTest, EveryLimitIsNamedByFileAndField) {
    struct Case {
        const char* expected;
        std::function<void(GameContent&)> spoil;
    };
    // Each row changes one field and expects one line, or none. Bounds are inclusive: maxLength 65
    // passes, while 66 is reported as above 65. Indexes in the message are those of the edited
    // entry, so the rows need the shipped lists to be at least that long. An over-long list gives
    // a single line about its length and none about its entries, as with the 200000 slots. The
    // smallest int is written as -2147483647 - 1 in one row because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {
        {"", [](GameContent& c) { c.rooms.templates[3].maxLength = 65; }},
        {"RoomTemplates.json: templates[3].maxLength: 66 is above 65",
         [](GameContent& c) { c.rooms.templates[3].maxLength = 66; }},
        {"RoomTemplates.json: templates[3].maxLength: 2147483647 is above 65",
         [](GameContent& c) { c.rooms.templates[3].maxLength = INT_MAX; }},
        {"RoomTemplates.json: templates[0].minLength: -2147483648 is below 2",
         [](GameContent& c) { c.rooms.templates[0].minLength = INT_MIN; }},
        {"", [](GameContent& c) { c.rooms.doorLayouts[0].slots[2].lPos = 4; }},
        {"RoomTemplates.json: doorLayouts[0].slots[2].lPos: 5 is above 4",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots[2].lPos = 5; }},
        {"RoomTemplates.json: doorLayouts[0].slots[2].lPos: 2147483647 is above 4",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots[2].lPos = INT_MAX; }},
        {"RoomTemplates.json: doorLayouts[0].slots[4].width: 1000000 is above 5",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots[4].width = 1000000; }},
        {"RoomTemplates.json: doorLayouts[0].slots[4].width: 0 is below 1",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots[4].width = 0; }},
        {"RoomTemplates.json: doorLayouts[0].slots: 200000 entries, at most 10 are allowed",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots.resize(200000); }},
        {"RoomTemplates.json: decorations[1].width: 0 is below 0.001",
         [](GameContent& c) { c.rooms.decorations[1].width = 0.0f; }},
        {"RoomTemplates.json: decorations[1].height: -0.5 is below 0.001",
         [](GameContent& c) { c.rooms.decorations[1].height = -0.5f; }},
        {"RoomTemplates.json: geometry.wallOrder: 2147483647 is above 20",
         [](GameContent& c) { c.rooms.geometry.wallOrder = INT_MAX; }},
        {"RoomTemplates.json: templates[2].wallTint[1]: 1.5 is above 1",
         [](GameContent& c) { c.rooms.templates[2].wallTint[1] = 1.5f; }},
        {"", [](GameContent& c) { c.programme.blocks.back().repeatTimes = 0; }},
        {"RoomProgramme.json: blocks[0].repeatTimes: -2147483648 is below -1000000",
         [](GameContent& c) { c.programme.blocks[0].repeatTimes = INT_MIN; }},
        {"RoomProgramme.json: sequences[0].steps[1].doorWidth: 6 is above 5",
         [](GameContent& c) { c.programme.sequences[0].steps[1].doorWidth = 6; }},
        {"Loot.json: sequences[0].items[0].amount: 2147483647 is above 100",
         [](GameContent& c) { c.loot.sequences[0].items[0].amount = INT_MAX; }},
        {"Loot.json: sequences[0].kolbasaKooldown: -1 is below 0",
         [](GameContent& c) { c.loot.sequences[0].kolbasaKooldown = -1.0f; }},
        {"Run.json: cat.hitRadius: -0.05 is below 0.001",
         [](GameContent& c) { c.run.cat.hitRadius = -0.05f; }},
        {"Run.json: cat.bodySize[0]: 0 is below 0.001",
         [](GameContent& c) { c.run.cat.bodySize[0] = 0.0f; }},
        {"Run.json: cat.bodySize: 3 entries, at most 2 are allowed",
         [](GameContent& c) { c.run.cat.bodySize.push_back(1.0f); }},
        {"Run.json: speedup: 100000 entries, at most 64 are allowed",
         [](GameContent& c) { c.run.speedup.resize(100000); }},
        {"Furniture.json: kinds[0].pieces[0].size[0]: 2147483647 is above 8",
         [](GameContent& c) { c.furniture.kinds[0].pieces[0].size[0] = 2147483647; }},
        {"Furniture.json: kinds[1].pieces[0].collider.radius: -1 is below 0.01",
         [](GameContent& c) { c.furniture.kinds[1].pieces[0].collider.radius = -1.0f; }},
        {"Furniture.json: fillerBoxes: 100000 entries, at most 32 are allowed",
         [](GameContent& c) { c.furniture.fillerBoxes.resize(100000); }},
        {"Pickups.json: pickups[0].duration: 1000000 is above 600",
         [](GameContent& c) { c.pickups.pickups[0].duration = 1e6f; }},
        {"Pickups.json: laser.trail: -2147483648 is below 0",
         [](GameContent& c) { c.pickups.laser.trail = -2147483647 - 1; }},
        {"Items.json: items[0].price: -1 is below 0",
         [](GameContent& c) { c.progress.items.items[0].price = -1; }},
        {"Progression.json: MaxLevel: 2147483647 is above 1000",
         [](GameContent& c) { c.progress.progression.MaxLevel = 2147483647; }},
        {"DailyTasks.json: templates[0].max: 0 is below 1",
         [](GameContent& c) { c.progress.tasks.templates[0].max = 0; }},
        {"Store.json: coinPacks[0].coins: 0 is below 1",
         [](GameContent& c) { c.progress.store.coinPacks.assign(1, {}); }},
    };
    for (const Case& k : cases) {
        // Content is reloaded for every case, so one edit cannot leak into the next and add a
        // second line to its result.
        GameContent c = Shipped();
        k.spoil(c);
        std::vector<std::string> found;
        const bool ok = ContentChecker::CheckLimits(c, found);
        // Accepted cases print whatever was found if they fail; refused ones must match the whole
        // text, not just a part of it.
        if (std::string(k.expected).empty()) {
            EXPECT_TRUE(ok) << Joined(found);
        } else {
            EXPECT_FALSE(ok) << k.expected;
            EXPECT_EQ(Joined(found), std::string(k.expected) + "\n");
            // The whole check stops at the limits: nothing deeper runs on such numbers.
            EXPECT_EQ(ContentChecker::Check(c), found);
        }
    }
}

// A minimal record for calling CheckLimits without any game file. Fields hands each member to the
// visitor under a name, and those names are what the rows of a limit table refer to. Self is a
// template parameter so that the same function serves const and mutable records.
struct Unlisted {
    int count = 0;
    std::vector<float> sizes;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("count", self.count);
        v("sizes", self.sizes);
    }
};

TEST(ContentLimitsTest, ANumberOrListWithoutALimitIsReported) {
    // The count of 2 lies within 0 to 3, so the one complaint left is about sizes, which has no
    // row. A field added to a record without a limit therefore fails the check instead of passing
    // unnoticed.
    static constexpr FieldLimit kOnlyCount[] = {{"count", 0, 3}};
    std::vector<std::string> errors;
    EXPECT_FALSE(CheckLimits("New.json", Unlisted{2, {1.0f}}, kOnlyCount, errors));
    EXPECT_EQ(Joined(errors), "New.json: sizes: no limit is declared for this list\n");
}

TEST(ContentLimitsTest, ALongListOfBadEntriesKeepsFiftyLines) {
    // The row "sizes" bounds the length of the list and "sizes[]" bounds each entry. A list of
    // 1000 is just within its length limit, so all the errors come from the entries, each of them
    // 2 where 1 is the most.
    static constexpr FieldLimit kLimits[] = {
        {"count", 0, 3}, {"sizes", 0, 1000}, {"sizes[]", 0, 1}};
    Unlisted record{1, std::vector<float>(1000, 2.0f)};
    std::vector<std::string> errors;
    EXPECT_FALSE(CheckLimits("New.json", record, kLimits, errors));
    // Of the 1000 errors the first 50 are kept, and one closing line counts the other 950, which
    // makes 51 lines.
    ASSERT_EQ(errors.size(), ContentLimits::kMaxErrorsPerFile + 1);
    EXPECT_EQ(errors.front(), "New.json: sizes[0]: 2 is above 1");
    EXPECT_EQ(errors.back(), "New.json: 950 more errors");
}

// Through the files, as the game starts: the broken value is refused by Load itself.
TEST(ContentLimitsTest, LoadingRefusesAFileOutOfRange) {
    const auto data = scene::DefaultAssetFolder() / "Data";
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto folder =
        std::filesystem::current_path() / ("limits-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(data))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    {
        std::ifstream in(folder / "RoomTemplates.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Finds the first match in the file, which must belong to templates[0] for the expected
        // message to hold. The search depends on the exact spacing and value in the shipped file;
        // if either changes, the assertion below stops the test before replace is given a bad
        // position. The 15 passed to replace is the length of the searched text.
        const auto at = text.find("\"maxLength\": 11");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 15, "\"maxLength\": 2147483647");
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before Load opens it.
        std::ofstream(folder / "RoomTemplates.json") << text;
    }
    GameContent c;
    std::vector<std::string> errors;
    EXPECT_FALSE(c.Load(folder, errors));
    EXPECT_EQ(Joined(errors),
              "RoomTemplates.json: templates[0].maxLength: 2147483647 is above 65\n");
    EXPECT_TRUE(c.roomTemplates.empty()) << "nothing is built from it";
    std::filesystem::remove_all(folder);
}

// The rules the checker proves are the game's too: a broken rule refuses the content at load.
TEST(ContentLimitsTest, LoadingChecksTheRunsRules) {
    GameContent c = Shipped();
    c.programme.blocks[0].repeatTimes = 0;  // never left, yet not the last block
    std::vector<std::string> errors;
    // Zero is within the limits for repeatTimes, so this step must pass and leave the fault to
    // CheckRules. All three steps add to the same list, so the comparison at the end also shows
    // that the first two reported nothing.
    ASSERT_TRUE(ContentChecker::CheckLimits(c, errors));
    ASSERT_TRUE(c.Link(errors));
    ContentChecker::CheckRules(c, errors);
    EXPECT_EQ(Joined(errors),
              "RoomProgramme.json: blocks[0].repeatTimes: a block played fewer than once is never "
              "left\n");
}

}  // namespace
}  // namespace game::content
