/*
 * Tests the two grids of a room map through the steps that build a walking path: opening the areas
 * in front of the doors, marking the entrance cell, growing paths toward the exit columns, and
 * connecting exits that the growth does not reach. That order matters, because the later steps
 * work from the cells marked earlier. Most results are compared as small text pictures of the path
 * grid. Corner patterns, door lookups and cells outside the grid are tested separately on
 * hand-marked maps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "world/RoomMap.h"

namespace game {
namespace {

using platform::Vec3;

// Ten door slots as our room templates lay them out.
std::array<DoorSlot, 10> Slots() {
    // The first number is the left column and the second the width, so slot 3 covers columns 1 to
    // 3 and slot 4 columns 3 and 4. The expected pictures below depend on these values.
    return {{
        {1, 1, false, false, false},  // 0
        {0, 2, false, false, false},  // 1
        {2, 1, false, false, false},  // 2
        {1, 3, false, false, false},  // 3
        {3, 2, false, false, false},  // 4
        {3, 1, false, false, false},  // 5
        {1, 3, true, false, false},   // 6
        {0, 5, true, false, false},   // 7
        {0, 2, false, true, false},   // 8
        {3, 2, false, false, true},   // 9
    }};
}

// The path grid as text, top row first: '#' PATH, 'x' BLOCKED, 'a' AREA, '.' anything else.
std::vector<std::string> PathPicture(const RoomMap& m) {
    std::vector<std::string> rows;
    // Rows are written from the top down, so entry i holds row Rows() - 1 - i: in a room of six
    // rows, entries 4 and 5 are rows 1 and 0.
    for (int r = m.Rows() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < m.Columns(); ++c) {
            switch (m.PathMap(c, r)) {
                case TileType::PATH:
                    line += '#';
                    break;
                case TileType::BLOCKED:
                    line += 'x';
                    break;
                case TileType::AREA:
                    line += 'a';
                    break;
                default:
                    line += '.';
                    break;
            }
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(RoomMapTest, CornerPatternsGiveTheNudgeTowardThePath) {
    constexpr float b = RoomMap::boxShift;
    struct Case {
        std::vector<std::pair<int, int>> path;  // offsets around (2, 2)
        Vec3 expected;
    };
    // The sign of the nudge follows the side on which the path lies. In the first case the path
    // runs down the left and below the cell, so both parts are negative.
    const Case cases[] = {
        {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}}, {-b, -b, 0}},
        {{{-1, 1}, {0, 1}, {1, 0}, {1, 1}}, {b, b, 0}},
        {{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}}, {-b, b, 0}},
        {{{-1, -1}, {0, -1}, {1, -1}, {1, 0}}, {b, -b, 0}},
        {{{-1, -1}, {-1, 0}, {0, -1}, {1, -1}}, {-b, -b, 0}},
        {{{0, 1}, {1, -1}, {1, 0}, {1, 1}}, {b, b, 0}},
        {{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}, {-b, b, 0}},
        {{{0, -1}, {1, -1}, {1, 0}, {1, 1}}, {b, -b, 0}},
        {{{0, 1}, {0, -1}}, {0, 0, 0}},  // a straight path has no corner
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        RoomMap m(5, 5);
        for (const auto& [dx, dy] : cases[i].path)
            m.MarkCustomCells(2 + dx, 2 + dy, TileType::PATH);
        // The centre has to be unmarked for this check, since a corner is a free cell beside the
        // path. Marking it afterwards keeps the neighbours as they were, so the zero result comes
        // from the centre alone.
        EXPECT_EQ(m.IsCorner(2, 2), cases[i].expected) << "case " << i;
        m.MarkCustomCells(2, 2, TileType::PATH);
        EXPECT_EQ(m.IsCorner(2, 2), Vec3::Zero()) << "a path cell is no corner, case " << i;
    }
}

TEST(RoomMapTest, WorkedExampleGrowsAStaircaseAndNeedsNoConnector) {
    const auto slots = Slots();  // exit door 4 covers columns 3 and 4
    RoomPlan plan;
    plan.doors = slots;
    RoomMap m(5, 6);
    const int exits[] = {4};
    // Entrance id -1 opens nothing at the bottom, which is why row 0 stays empty and the entrance
    // cell is marked by hand before the growth.
    m.MarkPredoorAreasAsPath(plan, /*entranceId=*/-1, exits, false);
    m.MarkCustomCells(1, 1, TileType::PATH);
    const int mids[] = {3};
    // From (1, 1) the path climbs one row and then takes one side step toward column 3: (1, 2),
    // (2, 2), then (2, 3), (3, 3). Once in column 3 it goes straight up into the exit area.
    m.MarkPaths(mids);
    const std::vector<std::string> expected = {
        "...##",  // row 5: the exit area
        "...#.",  // row 4
        "..##.",  // row 3
        ".##..",  // row 2
        ".#...",  // row 1: the entrance cell
        ".....",
    };
    EXPECT_EQ(PathPicture(m), expected);
    EXPECT_TRUE(m.ExitReached(plan, 1, 4));
    EXPECT_TRUE(m.ConnectExits(plan, 1, exits));
    EXPECT_EQ(PathPicture(m), expected) << "a connected path stays exactly as it was";
}

TEST(RoomMapTest, FinishingRuleAndForkedGrowth) {
    auto slots = Slots();
    RoomPlan plan;
    // The plan views this array and does not copy it: the change to slots[4] below takes effect
    // without assigning doors again. The array must therefore outlive the plan.
    plan.doors = slots;
    {
        // Length 4, entrance column 2, exit column 3, exit door over columns 2 and 3.
        slots[4] = {2, 2};
        RoomMap m(5, 4);
        const int exits[] = {4};
        m.MarkPredoorAreasAsPath(plan, -1, exits, false);
        m.MarkCustomCells(2, 1, TileType::PATH);
        const int mids[] = {3};
        // In row 2 the path stays in column 2 and takes no side step to column 3, unlike in the
        // staircase example. The cell above, (2, 3), already belongs to the exit area, so the path
        // is joined.
        m.MarkPaths(mids);
        EXPECT_EQ(PathPicture(m), (std::vector<std::string>{"..##.", "..#..", "..#..", "....."}));
    }
    {
        // Two exit columns: no finishing rule, both paths climb every row.
        slots = Slots();
        RoomMap m(5, 6);
        const int exits[] = {DoorId::ForkLeftExit, DoorId::ForkRightExit};
        m.MarkPredoorAreasAsPath(plan, -1, exits, false);
        m.MarkCustomCells(2, 1, TileType::PATH);
        const int mids[] = {1, 3};
        m.MarkPaths(mids);
        // One start cell at (2, 1) feeds both branches, so each exit column must be path from row
        // 2 up to the last row.
        for (int r = 2; r < 6; ++r) {
            EXPECT_TRUE(m.PathMap(1, r) == TileType::PATH) << "left path, row " << r;
            EXPECT_TRUE(m.PathMap(3, r) == TileType::PATH) << "right path, row " << r;
        }
        EXPECT_EQ(m.Map(0, 5), TileType::AREA) << "a fork keeps its outer last-row cells free";
        EXPECT_EQ(m.Map(4, 5), TileType::AREA);
    }
}

TEST(RoomMapTest, PredoorAreasFollowTheEntranceKind) {
    const auto slots = Slots();
    struct Case {
        const char* name;
        int entrance;
        float parentX;  // the room sits at x = 0
        bool forked;
        int normalised;
        std::vector<std::string> rows01;  // path grid rows 1 and 0
    };
    const Case cases[] = {
        // Straight on through door 4 (columns 3..4) of the parent.
        {"single", 4, 0.0f, false, 4, {".....", "...##"}},
        // The left branch of a fork enters through slot 5's column and closes the inner side.
        {"left branch",
         DoorId::ForkNarrow,
         0.775f,
         true,
         DoorId::ForkRightExit,
         {"...#x", "...#x"}},
        // The right branch enters through slot 0's column.
        {"right branch",
         DoorId::ForkNarrow,
         -0.775f,
         true,
         DoorId::ForkLeftExit,
         {"x#...", "x#..."}},
        {"turn left", DoorId::TurnLeft, 0.775f, true, DoorId::ForkRightExit, {"...#x", "...#x"}},
        {"turn right", DoorId::TurnRight, -0.775f, true, DoorId::ForkLeftExit, {"x#...", "x#..."}},
    };
    for (const Case& c : cases) {
        RoomPlan plan;
        plan.doors = slots;
        plan.parentDoors = slots;
        plan.hasParent = true;
        plan.parentX = c.parentX;
        RoomMap m(5, 6);
        const int exits[] = {2};
        // The return value is the entrance id after the parent's side is taken into account. With
        // the room at x = 0, a parent at 0.775 makes it the left branch, and ForkNarrow or
        // TurnLeft becomes ForkRightExit; a parent at -0.775 gives the mirrored result.
        EXPECT_EQ(m.MarkPredoorAreasAsPath(plan, c.entrance, exits, c.forked), c.normalised)
            << c.name;
        const auto picture = PathPicture(m);
        EXPECT_EQ((std::vector<std::string>{picture[4], picture[5]}), c.rows01) << c.name;
        EXPECT_EQ(picture[0], "..#..") << c.name << ": the exit door's cell in the last row";
    }
    {
        RoomPlan plan;
        plan.doors = slots;
        plan.parentDoors = slots;
        plan.hasParent = true;
        plan.parentX = 0.775f;
        RoomMap m(5, 6);
        const int exits[] = {2};
        m.MarkPredoorAreasAsPath(plan, DoorId::ForkWide, exits, true);
        EXPECT_EQ(m.Map(2, 0), TileType::AREA) << "entered through a wide fork";
    }
    {
        // A first room (no parent) opens row 1 over its door's columns and one more each side.
        RoomPlan plan;
        plan.doors = slots;
        RoomMap m(5, 8);
        const int exits[] = {3};
        // With no parent the entrance id is looked up in the room's own doors. Door 2 covers
        // column 2, so columns 1 to 3 open. In a room of eight rows, entry 6 of the picture is row
        // 1.
        m.MarkPredoorAreasAsPath(plan, 2, exits, false);
        EXPECT_EQ(PathPicture(m)[6], ".###.");
    }
}

TEST(RoomMapTest, ConnectorReachesExitsTheGrowthMisses) {
    const auto slots = Slots();
    struct Case {
        const char* name;
        int length;
        int entranceColumn;
        int exitId;
        int exitColumn;
        bool hasEnemy;
        bool grow;        // run the path growth first
        bool leftBranch;  // entered as the left branch of a fork (column 4 closed below)
        int newCells;     // length of the shortest connector
    };
    // The counts can be checked by hand. With two rows, (0, 1) and the exit's column 3 share a
    // row, so (1, 1) and (2, 1) are added. Across the lane, (0, 1) to (3, 4) takes six steps and
    // so five cells in between.
    const Case cases[] = {
        {"exit in column 0", 7, 3, 1, 0, false, true, false, 2},
        {"exit in column 4", 7, 1, 4, 4, false, true, false, 2},
        {"short room", 3, 1, 4, 4, false, true, false, 2},
        {"two rows", 2, 0, 4, 4, false, true, false, 2},
        {"across the dog's lane", 5, 0, 4, 4, true, false, false, 5},
        {"left branch", 4, 3, 1, 0, false, true, true, 1},
    };
    for (const Case& c : cases) {
        RoomPlan plan;
        plan.doors = slots;
        plan.hasEnemy = c.hasEnemy;
        if (c.leftBranch) {
            plan.hasParent = true;
            plan.parentDoors = slots;
            // A positive offset puts the parent to the right, which makes this room a left branch:
            // column 3 opens and column 4 is closed at the entrance.
            plan.parentX = kBranchOffset;
        }
        RoomMap m(5, c.length);
        if (c.hasEnemy) {
            for (int col = 0; col < 5; ++col)
                m.MarkCustomCells(col, 2, TileType::BLOCKED);
        }
        const int exits[] = {c.exitId};
        m.MarkPredoorAreasAsPath(plan, c.leftBranch ? DoorId::ForkNarrow : -1, exits, c.leftBranch);
        m.MarkCustomCells(c.entranceColumn, 1, TileType::PATH);
        if (c.grow) {
            const int mids[] = {c.exitColumn};
            m.MarkPaths(mids);
        }
        // This guards the case itself: if the exit were already reached, the checks on the
        // connector would prove nothing.
        ASSERT_FALSE(m.ExitReached(plan, c.entranceColumn, c.exitId))
            << c.name << ": the growth alone stops short";
        // A full copy of the map is kept so that added cells can be told from those the earlier
        // steps marked.
        const RoomMap before = m;
        EXPECT_TRUE(m.ConnectExits(plan, c.entranceColumn, exits)) << c.name;
        EXPECT_TRUE(m.ExitReached(plan, c.entranceColumn, c.exitId)) << c.name;
        int added = 0;
        for (int r = 0; r < c.length; ++r) {
            for (int col = 0; col < 5; ++col) {
                const bool isPath = m.PathMap(col, r) == TileType::PATH;
                EXPECT_EQ(isPath, m.Map(col, r) == TileType::PATH)
                    << c.name << ": both grids carry the path";
                if (isPath && before.PathMap(col, r) != TileType::PATH) {
                    ++added;
                    // The connector has to go round closed cells. The one exception is row 2 of an
                    // enemy room, which is blocked from side to side and has to be crossed.
                    EXPECT_TRUE(before.PathMap(col, r) != TileType::BLOCKED ||
                                (c.hasEnemy && r == 2))
                        << c.name << ": closed cell (" << col << ", " << r << ") opened";
                }
            }
        }
        // The exact count rules out detours, since a longer connector would also reach the exit
        // and pass the checks above.
        EXPECT_EQ(added, c.newCells) << c.name;
    }
}

TEST(RoomMapTest, DoorLookupsAndGridEdges) {
    const auto slots = Slots();
    EXPECT_EQ(RoomMap::DoorLeftPos(slots, -1), -1);
    EXPECT_EQ(RoomMap::DoorWidth(slots, -1), -1);
    // The wall has ten slots, so 10 is the first id past the end. It gives the same -1 as a
    // negative id.
    EXPECT_EQ(RoomMap::DoorLeftPos(slots, 10), -1) << "unknown ids do not read past the wall";
    EXPECT_EQ(RoomMap::DoorWidth(slots, 3), 3);
    RoomMap m(5, 4);
    m.MarkCustomCells(7, 9, TileType::PATH);  // outside: ignored
    EXPECT_EQ(m.PathMap(7, 9), TileType::NONE);
    // Cell (0, 0) has neighbours at column and row -1; these read as no path, so callers may test
    // edge cells without a bounds check.
    EXPECT_EQ(m.IsCorner(0, 0), Vec3::Zero()) << "patterns reaching outside match nothing";
    m.Reset(5, 2);
    EXPECT_EQ(m.Rows(), 2);
    const int mids[] = {2};
    m.MarkPaths(mids);  // fewer than three rows: nothing to grow
    EXPECT_EQ(PathPicture(m), (std::vector<std::string>{".....", "....."}));
}

}  // namespace
}  // namespace game
