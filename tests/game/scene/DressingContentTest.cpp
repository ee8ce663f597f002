// The dressing file: its names resolve and its numbers stay in their ranges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/content/ContentLimits.h"
#include "scene/content/DressingFile.h"
#include "scene/content/GameContent.h"
#include "scene/content/RoomTemplatesFile.h"
#include "scene/main/HeadlessRun.h"

namespace game::content {
namespace {

TEST(DressingContentTest, TheShippedFileNamesRoomsThatExist) {
    GameContent content;
    std::vector<std::string> errors;
    ASSERT_TRUE(content.Load(scene::DefaultAssetFolder() / "Data", errors)) << errors.front();
    EXPECT_NE(content.dressing.PaletteOf("kitchen"), nullptr);
    // A room that no palette lists gives null, so callers must be ready for it.
    EXPECT_EQ(content.dressing.PaletteOf("main"), nullptr);
}

TEST(DressingContentTest, BrokenNamesAndNumbersAreReportedByField) {
    // Two templates with only their names set are enough here, since the dressing refers to rooms
    // by name.
    RoomTemplatesFile rooms;
    rooms.templates.resize(2);
    rooms.templates[0].name = "kitchen";
    rooms.templates[1].name = "bedroom";
    const std::vector<std::string> items{"flowers_run"};
    // Runs the name check and the number limits into one list, so a case need not say which of the
    // two should catch it.
    const auto check = [&](const DressingFile& d) {
        std::vector<std::string> errors;
        d.Check(rooms, items, errors);
        CheckLimits(DressingFile::kFile, d, DressingFile::kLimits, errors);
        return errors;
    };
    DressingFile good;
    // The starting point must itself be free of errors; otherwise the single error expected from
    // each case could come from here.
    good.palettes = {{"warm", {{1, 0.9f, 0.8f}}, {"kitchen"}}};
    EXPECT_TRUE(check(good).empty());

    struct Case {
        void (*edit)(DressingFile&);
        const char* error;
    };
    // Each edit is kept narrow so that it breaks one thing. The second "warm" palette lists no
    // rooms, because naming the kitchen again would add an error about the room. In the colour {1,
    // 2, 0} only the middle number is too large, hence the index [0][1].
    const Case cases[] = {
        {[](DressingFile& d) { d.palettes[0].rooms = {"attic"}; },
         "Dressing.json: palettes[0].rooms[0]: no room 'attic'"},
        {[](DressingFile& d) {
             d.palettes.push_back({"cool", {{0, 0, 1}}, {"kitchen"}});
         },
         "Dressing.json: palettes[1].rooms[0]: 'kitchen' has a palette already"},
        {[](DressingFile& d) {
             d.palettes.push_back({"warm", {{0, 0, 1}}, {}});
         },
         "Dressing.json: palettes[1].name: 'warm' is named twice"},
        {[](DressingFile& d) { d.palettes[0].colors.clear(); },
         "Dressing.json: palettes[0].colors: 0 entries, at least 1 are needed"},
        {[](DressingFile& d) {
             d.palettes[0].colors[0] = {1, 2, 0};
         },
         "Dressing.json: palettes[0].colors[0][1]: 2 is above 1"},
        {[](DressingFile& d) { d.fog.alwaysFog = {"hall"}; },
         "Dressing.json: fog.alwaysFog[0]: no room 'hall'"},
        {[](DressingFile& d) { d.flowers.item = "petals"; },
         "Dressing.json: flowers.item: no item 'petals'"},
        {[](DressingFile& d) { d.flowers.maxParticles = 1000000; },
         "Dressing.json: flowers.maxParticles: 1000000 is above 2000"},
        {[](DressingFile& d) { d.transparency.lerpStart = -1; },
         "Dressing.json: transparency.lerpStart: -1 is below 0"},
    };
    for (const Case& c : cases) {
        // Every case edits its own copy, so the good file stays intact for the next one.
        DressingFile d = good;
        c.edit(d);
        const auto errors = check(d);
        // Must be an assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_EQ(errors.front(), c.error);
    }
}

}  // namespace
}  // namespace game::content
