#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/DoorSlot.h"
#include "world/RoomMap.h"
#include "world/TurnRateWay.h"

namespace game {
namespace {

// The lane whose centre lies in the eighth of a column at x.
int LaneAt(float x) {
    return static_cast<int>(x * TurnRateWay::kLanesPerColumn);
}

bool Has(std::uint64_t lanes, float x) {
    return ((lanes >> LaneAt(x)) & 1u) != 0;
}

// A grid drawn top row (the exit) first: '#' furniture, anything else free.
RoomMap Draw(const std::vector<std::string>& rows) {
    RoomMap map(5, static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(rows.size() - 1 - i);
        for (int c = 0; c < 5; ++c)
            if (rows[i][static_cast<std::size_t>(c)] == '#')
                map.SetMap(c, r, TileType::OBSTACLE);
    }
    return map;
}

// The cat's health circle in cells (0.11 of a 0.3 cell) and its turn rate at the default
// speeds (0.265 sideways against 0.45 scrolling).
constexpr float kRadius = 0.11f / 0.3f;
constexpr float kTurnRate = 0.265f / 0.45f;

TEST(TurnRateWayTest, AWayNeedsTheRowsTheCatTakesToMoveSideways) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        TurnRateWay::Band entrance;
        TurnRateWay::Band exit;
        float turnRate;
        float catX;  // an entrance lane, in columns
        bool through;
    };
    const std::vector<Case> cases = {
        {"an open room, straight up",
         {".....", ".....", ".....", "....."},
         {1, 4},
         {1, 4},
         kTurnRate,
         2.5f,
         true},
        // The box one row past the entrance in the door's middle column: only the door's
        // side columns lead on, and a cat in the middle cannot reach them in one row.
        {"a box past the middle of the entrance",
         {"#...#", "#...#", "#.#.#", "#...#"},
         {1, 4},
         {1, 4},
         kTurnRate,
         2.5f,
         false},
        {"the same box, from a side column",
         {"#...#", "#...#", "#.#.#", "#...#"},
         {1, 4},
         {1, 4},
         kTurnRate,
         1.5f,
         true},
        {"the same box, a cat that turns three times as fast",
         {"#...#", "#...#", "#.#.#", "#...#"},
         {1, 4},
         {1, 4},
         3 * kTurnRate,
         2.5f,
         true},
        // A bend one column to the right with one row where both columns are free: the grid
        // path steps there, the cat needs more.
        {"a bend with one shared row",
         {"##.##", "##.##", "#..##", "#.###", "#.###"},
         {1, 2},
         {2, 3},
         kTurnRate,
         1.5f,
         false},
        {"a bend with one shared row, a quick cat",
         {"##.##", "##.##", "#..##", "#.###", "#.###"},
         {1, 2},
         {2, 3},
         5.0f,
         1.5f,
         true},
        {"a bend with three shared rows",
         {"##.##", "#..##", "#..##", "#..##", "#.###"},
         {1, 2},
         {2, 3},
         kTurnRate,
         1.5f,
         true},
        {"a bend with three shared rows, a slow cat",
         {"##.##", "#..##", "#..##", "#..##", "#.###"},
         {1, 2},
         {2, 3},
         0.3f,
         1.5f,
         false},
        {"a wall of furniture",
         {".....", "#####", "....."},
         {0, 5},
         {0, 5},
         kTurnRate,
         2.5f,
         false},
        // The exit is four columns over in four rows: too far for the cat's turn.
        {"an exit too far aside",
         {".....", ".....", ".....", "....."},
         {0, 1},
         {4, 5},
         kTurnRate,
         0.5f,
         false},
    };
    TurnRateWay way;
    for (const Case& c : cases) {
        way.SetCat(c.turnRate, kRadius);
        TurnRateWay::Ends ends;
        ends.entrance = c.entrance;
        ends.exits[0] = c.exit;
        ends.exitCount = 1;
        const RoomMap map = Draw(c.rows);
        ASSERT_TRUE(Has(way.LanesInside(c.entrance), c.catX)) << c.what;
        EXPECT_EQ(Has(way.EntryLanes(map, ends), c.catX), c.through) << c.what;
    }
}

TEST(TurnRateWayTest, AFootprintIsTriedWithoutWritingTheMap) {
    TurnRateWay way;
    way.SetCat(kTurnRate, kRadius);
    TurnRateWay::Ends ends;
    ends.entrance = {1, 4};
    ends.exits[0] = {1, 4};
    ends.exitCount = 1;
    const RoomMap map = Draw({"#...#", "#...#", "#...#", "#...#"});
    const std::uint64_t open = way.EntryLanes(map, ends);
    EXPECT_EQ(open, way.LanesInside({1, 4})) << "every entrance lane goes straight up";
    const std::uint64_t boxed = way.EntryLanes(map, ends, {{2, 1}, {1, 1}});
    EXPECT_FALSE(Has(boxed, 2.5f));
    EXPECT_TRUE(Has(boxed, 1.5f) && Has(boxed, 3.5f));
    EXPECT_EQ(way.EntryLanes(map, ends), open) << "the footprint was not kept";
    // A cat of no width needs to move only half a column before the box's row: its width is
    // what makes the middle lane fail.
    way.SetCat(0.8f, 0.0f);
    EXPECT_TRUE(Has(way.EntryLanes(map, ends, {{2, 1}, {1, 1}}), 2.5f));
}

// The standard wall (lPos, width per slot): singles 0..5, the forks 6 and 7, the turns 8, 9.
std::array<DoorSlot, DoorId::Count> StandardWall() {
    constexpr std::array<std::array<int, 2>, DoorId::Count> slots{
        {{1, 1}, {0, 2}, {2, 1}, {1, 3}, {3, 2}, {3, 1}, {1, 3}, {0, 5}, {0, 2}, {3, 2}}};
    std::array<DoorSlot, DoorId::Count> doors{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        doors[i].lPos = slots[i][0];
        doors[i].width = slots[i][1];
    }
    return doors;
}

// A branch or a turned room stands 0.775 units (2.58 columns) beside its parent, so the
// parent's door lies across this room's columns, not on the normalised slot's cells. Each
// case is a box in an empty room of six rows (exit door 3) that the old reading, the
// normalised slot's columns taken as they stand, judged the wrong way.
TEST(TurnRateWayTest, ABranchOrATurnedRoomIsEnteredWhereTheParentsDoorReallyIs) {
    struct Case {
        const char* what;
        int parentExit;
        float parentX;  // this room stands at 0
        TurnRateWay::Band band;
        GridVec box;
        bool keepsTheWay;
    };
    constexpr float kShift = kBranchOffset / 0.3f;
    const std::vector<Case> cases = {
        // Door 9 (columns 3, 4 of the parent) opens on columns 0.42..2.42 here: a cat in
        // its left half is on column 0 at once.
        {"a box left of the cells a right turn marks",
         DoorId::TurnRight,
         -kBranchOffset,
         {3 - kShift, 5 - kShift},
         {0, 0},
         false},
        // Door 8 (columns 0, 1) opens on columns 2.58..4.58.
        {"a box right of the cells a left turn marks",
         DoorId::TurnLeft,
         kBranchOffset,
         {kShift, 2 + kShift},
         {4, 0},
         false},
        {"a box left of the cells a left turn marks",
         DoorId::TurnLeft,
         kBranchOffset,
         {kShift, 2 + kShift},
         {2, 0},
         false},
        // The narrow fork's door (columns 1..3) up to the parent's middle opens on columns
        // 3.58..5 of the left branch: the marked column 3 is left of nearly all of it.
        {"a box beside the cells a left branch marks",
         DoorId::ForkNarrow,
         kBranchOffset,
         {1 + kShift, 5},
         {4, 1},
         false},
        // The cat comes in right of column 3 and passes the box on its right: the old
        // reading had it come in on column 3 itself and refused the box.
        {"a box on the cells a left branch marks",
         DoorId::ForkNarrow,
         kBranchOffset,
         {1 + kShift, 5},
         {3, 1},
         true},
        // The wide fork's door (columns 0..4) from the parent's middle opens on columns
        // 0..2.42 of the right branch.
        {"a box beside the cells a right branch marks",
         DoorId::ForkWide,
         -kBranchOffset,
         {0, 5 - kShift},
         {2, 0},
         false},
    };
    const std::array<DoorSlot, DoorId::Count> wall = StandardWall();
    TurnRateWay way;
    way.SetCat(kTurnRate, kRadius);
    const RoomMap map(5, 6);
    const auto keeps = [&](const RoomPlan& plan, int entrance, GridVec box) {
        const TurnRateWay::Ends ends = TurnRateWay::DoorBands(plan, entrance, 3);
        const std::uint64_t open = way.EntryLanes(map, ends);
        return open != 0 && (way.EntryLanes(map, ends, {box, {1, 1}}) & open) == open;
    };
    for (const Case& c : cases) {
        RoomPlan plan;
        plan.doors = wall;
        plan.parentDoors = wall;
        plan.hasParent = true;
        plan.parentX = c.parentX;
        plan.parentExit = c.parentExit;
        const int entrance = RoomMap::NormaliseEntrance(plan, c.parentExit);
        const TurnRateWay::Ends ends = TurnRateWay::DoorBands(plan, entrance, 3);
        EXPECT_NEAR(ends.entrance.from, c.band.from, 1e-4f) << c.what;
        EXPECT_NEAR(ends.entrance.to, c.band.to, 1e-4f) << c.what;
        EXPECT_EQ(keeps(plan, entrance, c.box), c.keepsTheWay) << c.what;
        RoomPlan old = plan;
        old.parentExit = DoorId::None;  // no open door known: the normalised slot's cells
        EXPECT_NE(keeps(old, entrance, c.box), c.keepsTheWay)
            << c.what << ": the old reading was right";
    }
}

TEST(TurnRateWayTest, DoorsAreTheParentsEntranceAndEveryExitOfAFork) {
    std::array<DoorSlot, DoorId::Count> doors{};
    for (int i = 0; i < DoorId::Count; ++i)
        doors[static_cast<std::size_t>(i)] = DoorSlot{};
    doors[3].lPos = 1;
    doors[3].width = 3;
    doors[DoorId::ForkLeftExit].lPos = 0;
    doors[DoorId::ForkLeftExit].width = 1;
    doors[DoorId::ForkRightExit].lPos = 4;
    doors[DoorId::ForkRightExit].width = 1;
    std::array<DoorSlot, DoorId::Count> parent = doors;
    parent[3].lPos = 2;
    parent[3].width = 1;
    RoomPlan plan;
    plan.doors = doors;
    plan.parentDoors = parent;
    plan.hasParent = true;

    TurnRateWay::Ends e = TurnRateWay::DoorBands(plan, 3, 3);
    EXPECT_FLOAT_EQ(e.entrance.from, 2.0f) << "row 0 lies under the parent's door";
    EXPECT_FLOAT_EQ(e.entrance.to, 3.0f);
    ASSERT_EQ(e.exitCount, 1u);
    EXPECT_FLOAT_EQ(e.exits[0].from, 1.0f);
    EXPECT_FLOAT_EQ(e.exits[0].to, 4.0f);

    e = TurnRateWay::DoorBands(plan, 3, DoorId::ForkWide);
    ASSERT_EQ(e.exitCount, 2u);
    EXPECT_FLOAT_EQ(e.exits[0].from, 0.0f);
    EXPECT_FLOAT_EQ(e.exits[1].from, 4.0f);

    plan.hasParent = false;
    e = TurnRateWay::DoorBands(plan, 3, DoorId::None);
    EXPECT_FLOAT_EQ(e.entrance.from, 0.0f) << "a first room starts around its entrance cells";
    EXPECT_FLOAT_EQ(e.entrance.to, 5.0f);
    EXPECT_EQ(e.exitCount, 0u);
    TurnRateWay way;
    way.SetCat(kTurnRate, kRadius);
    EXPECT_EQ(way.EntryLanes(Draw({".....", "....."}), e), 0u) << "no exit, no way";
}

}  // namespace
}  // namespace game
