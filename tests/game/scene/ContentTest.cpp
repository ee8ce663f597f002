/*
 * Tests the content checker from both sides: the shipped files must pass with no finding, and a
 * set of deliberate faults must each be reported under their file and field. Most faults are made
 * in memory after loading, then passed through Link and Check. The last test breaks copies of the
 * files on disk instead, to cover parsing and Load's own reports. Findings are mostly matched by a
 * part of the text, so one edit may cause further findings without failing a case.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scene/content/ContentChecker.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"

namespace game::content {
namespace {

std::filesystem::path DataFolder() {
    return scene::DefaultAssetFolder() / "Data";
}

GameContent Shipped() {
    GameContent c;
    std::vector<std::string> errors;
    c.Load(DataFolder(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

// Matches anywhere in a line, so a case may give just the file and field and leave the wording
// after it open.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(ContentTest, TheShippedContentHoldsEveryLimit) {
    const GameContent c = Shipped();
    // Comparing with an empty list, rather than asking for empty(), makes gtest print the findings
    // when the test fails.
    EXPECT_EQ(ContentChecker::Check(c), std::vector<std::string>{});
    EXPECT_EQ(c.rooms.templates.size(), 6u) << "one template for every room kind";
    EXPECT_EQ(c.blocks.size(), 3u);
}

// Walks the same content twice, with the connector and without it. The second walk has to fail
// somewhere, which shows that the connector is needed and that the walk can notice a missing way
// through.
TEST(ContentTest, EveryTemplateAndDoorPairHasAWayThroughOnlyWithTheConnector) {
    const GameContent c = Shipped();
    std::vector<std::string> with, without;
    // The count of rooms laid out is checked as well, because a walk that covered no rooms would
    // also report no errors.
    const std::size_t laid = ContentChecker::CheckRoomPaths(c, true, with);
    ContentChecker::CheckRoomPaths(c, false, without);
    EXPECT_GT(laid, 1000u);
    EXPECT_TRUE(with.empty()) << with.front();
    // The growth alone misses exits in the outer columns and in short rooms.
    EXPECT_FALSE(without.empty());
    EXPECT_TRUE(Mentions(without, "misses exit 1")) << "door 1 reaches column 0";
}

TEST(ContentTest, ViolationsNameTheirFileAndField) {
    struct Case {
        const char* expected;
        std::function<void(GameContent&)> spoil;
    };
    // Each edit breaks one rule, mostly with values that would be fine elsewhere: two equal
    // pictures in a list, two candidates of the same room, a door width that no slot offers. The
    // expected text may be cut off after the field name where the wording does not matter.
    const Case cases[] = {
        {"RoomTemplates.json: doorLayouts[0].slots[6].doubleDoor",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots[6].doubleDoor = false; }},
        {"RoomTemplates.json: doorLayouts[0].slots[3]: the door must lie inside",
         [](GameContent& c) {
             c.rooms.doorLayouts[0].slots[3] = {4, 2};
         }},
        {"RoomTemplates.json: doorLayouts[0].slots: a wall needs ten door slots",
         [](GameContent& c) { c.rooms.doorLayouts[0].slots.resize(9); }},
        {"RoomTemplates.json: templates[0].minLength",
         [](GameContent& c) { c.rooms.templates[0].minLength = 1; }},
        {"RoomTemplates.json: templates[0].maxLength: the length range is empty",
         [](GameContent& c) { c.rooms.templates[0].maxLength = c.rooms.templates[0].minLength; }},
        {"RoomTemplates.json: templates[1].floorTiles: every entry is the same picture",
         [](GameContent& c) {
             c.rooms.templates[1].floorTiles = {"a", "a"};
         }},
        {"RoomTemplates.json: templates[2].floorDepth",
         [](GameContent& c) { c.rooms.templates[2].floorDepth = 200; }},
        {"RoomProgramme.json: sequences[1].steps[0]: room 'kitchen_e': an enemy room needs a "
         "centred door of width 1",
         [](GameContent& c) {
             // The spoiled layout is a renamed copy added at the end, and only templates[3] is
             // pointed at it. Changing the shared layout in place could break other rooms too and
             // blur which rule was hit.
             auto& layout = c.rooms.doorLayouts.emplace_back(c.rooms.doorLayouts[0]);
             layout.name = "no_centre";
             layout.slots[2].lPos = 1;
             c.rooms.templates[3].doorLayout = "no_centre";
         }},
        {"RoomProgramme.json: sequences[0].steps[1]: room 'kitchen': no single door of width 4",
         [](GameContent& c) { c.programme.sequences[0].steps[1].doorWidth = 4; }},
        {"turn door with mismatch",
         [](GameContent& c) { c.programme.sequences[0].steps[3].doorWidth = 2; }},
        {"RoomProgramme.json: sequences[0].steps[1].rooms: candidates of one kind",
         [](GameContent& c) {
             c.programme.sequences[0].steps[1].rooms = {"kitchen", "kitchen"};
         }},
        {"RoomProgramme.json: blocks[0]: the first step of the first block needs a room",
         [](GameContent& c) { c.programme.sequences[0].steps[0].rooms.clear(); }},
        {"RoomProgramme.json: blocks[0].repeatTimes",
         [](GameContent& c) { c.programme.blocks[0].repeatTimes = 0; }},
        {"RoomProgramme.json: sequences[0].steps[1].rooms[0]: no room template 'attic'",
         [](GameContent& c) { c.programme.sequences[0].steps[1].rooms = {"attic"}; }},
        {"Loot.json: sequences[0].items: a programme with boxes needs steps",
         [](GameContent& c) { c.loot.sequences[0].items.clear(); }},
        {"Loot.json: sequences[1].fillBoxes",
         [](GameContent& c) { c.loot.sequences[1].incrementFillBoxes = true; }},
        {"Run.json: speedup[0].value", [](GameContent& c) { c.run.speedup[0].value = 0.0f; }},
        {"Run.json: cat.screenY", [](GameContent& c) { c.run.cat.screenY = 1.5f; }},
    };
    for (const Case& k : cases) {
        GameContent c = Shipped();
        k.spoil(c);
        std::vector<std::string> found;
        // Links again after the edit, since an edit can leave a name that no longer resolves, such
        // as 'attic'. Its findings are put together with those of Check, so a case passes
        // whichever of the two reports it.
        c.Link(found);
        for (std::string& v : ContentChecker::Check(c))
            found.push_back(std::move(v));
        EXPECT_TRUE(Mentions(found, k.expected)) << k.expected;
    }
}

// Breaks three files in different ways in a single load: JSON that ends too early, a string where
// a number belongs, and a word that is not a known mode. All three must be reported, so Load may
// not stop at the first bad file.
TEST(ContentTest, BrokenFilesAreReportedByFileAndField) {
    const auto folder =
        std::filesystem::current_path() / ("content-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Copies just these five files. The others are absent from the folder, so the checks below
    // look for particular lines and do not compare the whole list.
    for (const char* name : {"RoomTemplates.json", "RoomProgramme.json", "Loot.json", "Run.json",
                             "CatAnimations.json"})
        std::filesystem::copy_file(DataFolder() / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // Opening for output empties the copied file first, so what remains is an array that never
    // closes.
    std::ofstream(folder / "RoomProgramme.json") << "{ \"blocks\": [";
    {
        std::ifstream in(folder / "RoomTemplates.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first match belongs to templates[0], as the expected message requires. Its 14
        // characters are replaced by a value that is still valid JSON but of the wrong type, so
        // the rest of the file can be read.
        const auto at = text.find("\"minLength\": 7");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 14, "\"minLength\": \"seven\"");
        std::ofstream(folder / "RoomTemplates.json") << text;
    }
    {
        std::ifstream in(folder / "CatAnimations.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The mode stays a string, so the JSON remains valid and the fault shows up only when the
        // word is looked up.
        const auto at = text.find("\"equals\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 8, "\"same\"");
        std::ofstream(folder / "CatAnimations.json") << text;
    }
    GameContent c;
    std::vector<std::string> errors;
    EXPECT_FALSE(c.Load(folder, errors));
    EXPECT_TRUE(Mentions(errors, "CatAnimations.json: body: transitions[0].conditions[0].mode"));
    EXPECT_NE(c.catAnimations, nullptr) << "the rest of the cat's animations still stand";
    EXPECT_TRUE(Mentions(errors, "RoomProgramme.json: not valid JSON"));
    EXPECT_TRUE(Mentions(errors, "RoomTemplates.json: templates[0].minLength: expected a number"));
    // The file no longer holds a 7 in this place, so the value must be the record's own default.
    EXPECT_EQ(c.rooms.templates[0].minLength, 7) << "a bad field keeps its default";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::content
