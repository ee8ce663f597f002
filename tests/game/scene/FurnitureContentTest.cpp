/*
 * Checks the shipped furniture data from two sides: that it passes as it stands, and that damage
 * to it is reported by name. Each damage case loads a fresh copy, spoils it in memory and searches
 * the collected messages for the expected text. CheckFurnitureFits judges the furniture against
 * the room layouts and the cat, while Validate judges the numbers of the furniture file alone.
 * Between the two, KindFits is tried on small hand-drawn rooms, where the cat's turn rate decides
 * the answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/content/FurnitureFits.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"
#include "world/RoomMap.h"
#include "world/TurnRateWay.h"

namespace game::content {
namespace {

// Loads a new copy on each call, so a caller may spoil it freely. The check is an EXPECT because a
// fatal gtest assertion cannot be used in a function that returns a value; errors.front() is
// evaluated only when the check fails, so an empty list does no harm.
GameContent Shipped() {
    GameContent c;
    std::vector<std::string> errors;
    c.Load(scene::DefaultAssetFolder() / "Data", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

// Matches part of a line, so a case can give just the place and the start of the reason, and
// further messages caused by the same damage do not matter.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// Gives a reference into c, so edits land in the content under test. It needs at least one kind
// with one piece; the expected messages below count on that kind being 'fridge'.
FurnitureFile::Piece& FirstPiece(GameContent& c) {
    return c.furniture.kinds.front().pieces.front();
}

TEST(FurnitureContentTest, EveryRoomKindsCatalogueFitsItsRooms) {
    const GameContent c = Shipped();
    std::vector<std::string> violations;
    // The returned count guards against an empty pass: without it, a check that looked at no
    // layout would also leave the violations empty.
    EXPECT_GT(CheckFurnitureFits(c, violations), 1000u) << "every layout of every room";
    EXPECT_TRUE(violations.empty()) << violations.front();
    for (const auto& kind : c.furniture.kinds)
        EXPECT_GE(kind.schemes.size(), 2u) << kind.name << " comes in two colour schemes";
    // Room kinds are numbered from 1, and each of the six needs a catalogue of its own.
    for (int type = 1; type <= 6; ++type)
        EXPECT_NE(c.furniture.FindCatalogue(type), nullptr) << "room kind " << type;
}

TEST(FurnitureContentTest, TheFitsThatFailAreNamed) {
    struct Case {
        const char* expected;
        std::function<void(GameContent&)> spoil;
    };
    // Each case breaks one thing, and its expected text holds the path of the broken entry, so a
    // message that blames the wrong place fails too. The indexes follow the order in the shipped
    // file: erasing rooms[1] is what leaves room kind 2 without a catalogue.
    const std::vector<Case> cases{
        {"Furniture.json: rooms[0].kinds[0]: kind 'fridge' has no colour scheme",
         [](GameContent& c) { c.furniture.kinds.front().schemes.clear(); }},
        {"Furniture.json: kinds[0].pieces[0].collider: reaches past its footprint",
         [](GameContent& c) {
             FirstPiece(c).collider.size = {0.32f, 0.2f};
         }},
        {"Furniture.json: kinds[0].pieces[0].collider: reaches past its footprint",
         [](GameContent& c) {
             // Only the offset changes here. A collider has to be judged by its size and place
             // together, so the same message is due as for one that is too large.
             FirstPiece(c).collider.offset = {0.0f, 0.1f};
         }},
        {"Run.json: cat.healthRadius: the cat must fit a path one cell wide",
         [](GameContent& c) { c.run.cat.healthRadius = 0.15f; }},
        {"Furniture.json: rooms: no catalogue for room kind 2 (template 'bedroom')",
         [](GameContent& c) { c.furniture.rooms.erase(c.furniture.rooms.begin() + 1); }},
        {"Furniture.json: kinds (bed): fits in no room of 7 rows of template 'bedroom_e'",
         [](GameContent& c) {
             c.furniture.rooms[4].kinds.push_back("bed");  // the dogs' rows leave it no room
         }},
        {"Furniture.json: kinds (wardrobe): fits in no room of 7 rows of template 'bedroom'",
         [](GameContent& c) {
             // The wardrobe is found by name, so its place in the list is free to change. The
             // comma joins both assignments into the single statement under the if; as two
             // statements, the second would run for every kind.
             for (auto& k : c.furniture.kinds)
                 if (k.name == "wardrobe")
                     k.pieces.front().snap = 3, k.pieces.front().positions = {0};
         }},
    };
    for (const Case& k : cases) {
        // A fresh copy for each case keeps one case's damage from producing the message another is
        // waiting for.
        GameContent c = Shipped();
        k.spoil(c);
        std::vector<std::string> violations;
        CheckFurnitureFits(c, violations);
        EXPECT_TRUE(Mentions(violations, k.expected)) << k.expected;
    }
}

// A kind fits a laid room only where the cat keeps its way at its turn rate: a box one
// row past a wide entrance, beside the door's middle, leaves the lanes on its side too little
// room to get round it; further up there is room enough.
TEST(FurnitureContentTest, AKindFitsOnlyWhereTheCatKeepsItsWay) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // top row first: 'P' path, '#' taken, '.' free
        std::vector<int> positions;
        bool fits;
    };
    // The first two cases share one room and differ only in the box's columns: 1 and 3 crowd the
    // path in column 2, while 0 and 4 leave it room. The third allows columns 1 and 3 again but
    // has six rows, so the box can stand further up.
    const std::vector<Case> cases{
        {"three rows, the box beside the entrance", {"PPPPP", "..P..", "PPPPP"}, {1, 3}, false},
        {"three rows, the box beside the door, outside it",
         {"PPPPP", "..P..", "PPPPP"},
         {0, 4},
         true},
        {"six rows, room further up",
         {".PPP.", "..P..", "..P..", "..P..", "..P..", ".PPP."},
         {1, 3},
         true},
    };
    // One single-cell piece serves all the cases; only its allowed columns are replaced in the
    // loop.
    FurnitureFile::Kind kind;
    kind.name = "stool";
    kind.pieces.resize(1);
    kind.pieces[0].size = {1, 1};
    TurnRateWay way;
    // These are the same two ratios, about 0.589 and 0.367, that HeadlessRunTest passes to SetCat,
    // so both tests judge rooms for the same cat.
    way.SetCat(0.265f / 0.45f, 0.11f / 0.3f);
    TurnRateWay::Ends ends;
    ends.entrance = {1, 4};
    ends.exits[0] = {1, 4};
    ends.exitCount = 1;
    for (const Case& k : cases) {
        const int n = static_cast<int>(k.rows.size());
        RoomMap map(5, n);
        // The drawings start with the top row while the map counts rows from the bottom, hence n -
        // 1 - i: in a room of three rows, the first string goes to row 2 and the last to row 0. A
        // '.' leaves the cell as the new map has it.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 5; ++c) {
                const char cell = k.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
                if (cell == 'P')
                    map.MarkCustomCells(c, n - 1 - i, TileType::PATH);
                else if (cell == '#')
                    map.SetMap(c, n - 1 - i, TileType::OBSTACLE);
            }
        kind.pieces[0].positions = k.positions;
        // The lanes are taken before any furniture stands in the room and serve as the ways the
        // kind has to keep open. They must not be zero: as the last check shows, zero turns that
        // condition off, and the case expecting false could not come out.
        const std::uint64_t lanes = way.EntryLanes(map, ends);
        ASSERT_NE(lanes, 0u) << k.what;
        EXPECT_EQ(KindFits(kind, map, n, way, ends, lanes), k.fits) << k.what;
        EXPECT_TRUE(KindFits(kind, map, n, way, ends, 0))
            << k.what << ": without a way to keep, a cell takes it";
    }
}

TEST(FurnitureContentTest, ReadingRefusesNumbersTheRunCannotUse) {
    struct Case {
        const char* expected;
        std::function<void(FurnitureFile&)> spoil;
    };
    // The written return type matters: a plain lambda would return the piece by value, and the
    // cases would spoil a copy while the file stayed sound.
    const auto piece = [](FurnitureFile& f) -> FurnitureFile::Piece& {
        return f.kinds.front().pieces.front();
    };
    // Several cases sit just past a limit: 0 columns where 1 is the least, column 5 where 4 is the
    // last, 17 kinds where 16 are allowed. The index in the expected text has to point at the
    // faulty entry, not merely at its list.
    const std::vector<Case> cases{
        {"kinds[0].pieces[0].size[0]: 1 to 5 columns",
         [&](auto& f) {
             piece(f).size = {0, 1};
         }},
        {"kinds[0].pieces[0].size[1]: 1 to 8 rows",
         [&](auto& f) {
             piece(f).size = {1, 40};
         }},
        {"kinds[0].pieces[0].size: two numbers", [&](auto& f) { piece(f).size = {1}; }},
        {"kinds[0].pieces[0].snap: 0 (none)", [&](auto& f) { piece(f).snap = 4; }},
        {"kinds[0].pieces[0].positions[1]: a column 0 to 4",
         [&](auto& f) {
             // Column 0 is allowed and 5 is not, so the message must name positions[1].
             piece(f).positions = {0, 5};
         }},
        {"kinds[0].pieces[0].positions[0]: the piece would stand past column 4",
         [&](auto& f) {
             // Column 4 is valid by itself, but a piece two columns wide standing there would
             // cover 4 and 5. The limit therefore depends on size and position together.
             piece(f).size = {2, 1}, piece(f).positions = {4};
         }},
        {"kinds[0].pieces[0].positions: 1 to 5 columns",
         [&](auto& f) { piece(f).positions.clear(); }},
        {"kinds[0].pieces[0].drawSize: two sizes",
         [&](auto& f) {
             piece(f).drawSize = {-1, 1};
         }},
        {"kinds[0].pieces[0].collider.shape", [&](auto& f) { piece(f).collider.shape = "star"; }},
        {"kinds[0].pieces[0].innerColliderScale",
         [&](auto& f) { piece(f).innerColliderScale = 0.0f; }},
        {"kinds[0].pieces[0].shakeIntensity", [&](auto& f) { piece(f).shakeIntensity = 3.0f; }},
        {"kinds[0].pieces[0].injuryDuration", [&](auto& f) { piece(f).injuryDuration = -1.0f; }},
        {"kinds[0].pieces: 1 to 8 pieces", [](auto& f) { f.kinds.front().pieces.clear(); }},
        {"kinds[1].name: 'fridge' is named twice",
         [](auto& f) { f.kinds[1].name = f.kinds[0].name; }},
        {"rooms[0].roomType: no room kind 9", [](auto& f) { f.rooms[0].roomType = 9; }},
        {"rooms[1].roomType: a second catalogue",
         [](auto& f) { f.rooms[1].roomType = f.rooms[0].roomType; }},
        {"rooms[0].kinds[0]: no kind 'throne'", [](auto& f) { f.rooms[0].kinds[0] = "throne"; }},
        {"rooms[0].kinds: at most 16 kinds",
         [](auto& f) { f.rooms[0].kinds.assign(17, f.kinds[0].name); }},
        {"fillerBoxes[0].size: a filler box takes one cell",
         [](auto& f) {
             f.fillerBoxes[0].size = {1, 2};
         }},
    };
    for (const Case& k : cases) {
        GameContent c = Shipped();
        // The damage is done after loading and Validate is called directly, so the messages come
        // from the structure in memory and not from reading the file.
        k.spoil(c.furniture);
        std::vector<std::string> errors;
        c.furniture.Validate(errors);
        EXPECT_TRUE(Mentions(errors, std::string("Furniture.json: ") + k.expected)) << k.expected;
    }
    // The counterpart to the cases: the untouched file gives no message at all, so the ones
    // expected above come from the damage.
    std::vector<std::string> none;
    Shipped().furniture.Validate(none);
    EXPECT_TRUE(none.empty()) << none.front();
}

}  // namespace
}  // namespace game::content
