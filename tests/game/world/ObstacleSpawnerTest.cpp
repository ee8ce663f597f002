/*
 * Exercises the furnishing of rooms: a fixture lays out a room's grids by hand, chooses the loot
 * for the next step, runs the spawner, then compares the grid marks, the list of placements and
 * the spawned copies. A test registers its pieces and catalogue first, then calls Lay or
 * LayStraight, then Loot, then Fill. The room is laid again before another fill, because filling
 * leaves marks that would count against the next one. The placement rules are also tested without
 * a fill, by calling the spawner's static functions on a prepared grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IntValue.h"
#include "pickups/BoxShell.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "world/LootSequence.h"
#include "world/Obstacle.h"
#include "world/ObstacleSpawner.h"
#include "world/Room.h"

namespace game {
namespace {

using platform::GameObject;

// The default positions name all five columns of the test room, so a case that gives none leaves
// the column to the snap rule, the width of the piece and the state of the grid.
ObstacleShape Shape(int w, int h, Snap snap, std::vector<int> positions = {0, 1, 2, 3, 4}) {
    ObstacleShape s;
    s.size = {w, h};
    s.snap = snap;
    s.positions = std::move(positions);
    return s;
}

// A room of five columns whose grids the test lays out, its spawner, and pool templates of
// pickups ("coin"), a bonus box ("box"), a filler box ("filler"), pieces of furniture (by
// shape) and a template the pool cannot build ("broken").
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::ObjectPool::SetCurrent(&pool);
        pool.RegisterTemplate("coin",
                              [](GameObject& r) { r.AddComponent<platform::SpriteRenderer>(); });
        // The BoxShell is what sets this template apart from "coin": Loot hands out both as
        // LootType::COIN, and the bend test finds box copies among the room's children by this
        // component.
        pool.RegisterTemplate("box", [](GameObject& r) {
            r.AddComponent<platform::SpriteRenderer>();
            r.AddComponent<BoxShell>();
        });
        // Registering stores the builder without running it, so the exception comes when a copy is
        // requested during a fill and not in SetUp.
        pool.RegisterTemplate("broken",
                              [](GameObject&) { throw std::runtime_error("no such picture"); });
        AddPiece("filler", Shape(1, 1, Snap::NONE));

        GameObject& o = scene.CreateObject("room");
        room = &o.AddComponent<Room>();
        spawner = &o.AddComponent<ObstacleSpawner>();
        // The anchors stand one cell apart around the room's middle: columns 0 to 4 get x = -0.6,
        // -0.3, 0, 0.3 and 0.6. Fill passes the same 0.3 as the cell size, so the two numbers have
        // to change together.
        for (int c = 0; c < 5; ++c) {
            GameObject& anchor = scene.CreateObject("anchor", &o);
            anchor.transform().SetLocalPosition({(c - 2) * 0.3f, 0, 0});
            spawner->spawnPositions[static_cast<std::size_t>(c)] = &anchor;
        }
        // The map is read at the time of the call, so pieces that a test adds after SetUp are
        // found too. An unknown name gives a null pointer. Looking up a string_view without
        // building a string works because the map's comparator is std::less<>.
        spawner->furnitureShapes = [this](std::string_view name) -> const ObstacleShape* {
            const auto it = shapes.find(name);
            return it != shapes.end() ? &it->second : nullptr;
        };
        fill->useConstant = false;
    }
    void TearDown() override {
        // The pool is a member of the fixture and dies with it, so the static pointer must be
        // cleared here; left set, it would dangle once the test is over.
        platform::ObjectPool::SetCurrent(nullptr);
        platform::Log::SetConsoleEnabled(true);
    }

    // The shape goes to two places under one name: the map answers the spawner's questions about
    // size and rule, and the template puts the same shape on each copy's Obstacle. Registering one
    // without the other would let them disagree.
    void AddPiece(const std::string& name, ObstacleShape shape) {
        shapes[name] = shape;
        // The shape is captured by value because the stored builder runs long after this parameter
        // is gone. The renderer sits on a child object, so a test that wants it has to search the
        // copy's children.
        pool.RegisterTemplate(name, [shape](GameObject& r) {
            GameObject& picture = r.scene().CreateObject("picture", &r);
            picture.AddComponent<platform::SpriteRenderer>();
            auto& o = r.AddComponent<Obstacle>();
            o.shape = shape;
            o._shakeTarget = &picture;
        });
    }
    // One furniture kind per name, each in one colour scheme.
    void Catalogue(std::vector<std::string> kinds) {
        room->obstacles.clear();
        for (auto& k : kinds)
            room->obstacles.push_back({{{{k}}}});
    }
    // A room of `rows` rows whose walking path is exactly `path` (column, row).
    void Lay(int rows, const std::vector<GridVec>& path, bool enemy = false) {
        // The door is created on first use and kept, so a test can lay several enemy rooms without
        // piling up doors. It is assigned before InitRoom, so the room already has its enemy state
        // when it is initialised.
        if (enemy && !dogDoor)
            dogDoor = &scene.CreateObject("dog door", &room->gameObject());
        room->enemyDoor = enemy ? dogDoor : nullptr;
        room->InitRoom(rows, 3, 3, nullptr, nullptr, DoorType::SINGLE, false);
        RoomMap& map = room->TilesMatrix();
        // Resetting after InitRoom drops whatever that call marked in the grids; without it the
        // path could hold more cells than the list given here.
        map.Reset(5, rows);
        for (const GridVec p : path)
            map.MarkCustomCells(p.x, p.y, TileType::PATH);
    }
    // A straight path up column 2.
    void LayStraight(int rows, bool enemy = false) {
        std::vector<GridVec> path;
        for (int r = 0; r < rows; ++r)
            path.push_back({2, r});
        Lay(rows, path, enemy);
    }
    void Loot(std::string prefab, int amount, int fillCount = 0) {
        loot = LootSequence{};
        // An empty prefab name leaves the item list empty, which is how a test asks for a loot
        // step with nothing in it; the amount is then ignored. Filler boxes are set separately and
        // can still be requested.
        if (!prefab.empty())
            loot.items.push_back({LootType::COIN, amount, {std::move(prefab)}});
        loot.FillKorobPrefab = "filler";
        fill->SetValue(fillCount);
        loot.fillBoxes = fill;
    }
    void Fill() {
        spawner->FillNextRoom(*room, room->transform(), 0.3f, room->TilesMatrix(), loot, false);
    }
    std::vector<ObstacleSpawner::Placement> Placed(std::string_view name) const {
        std::vector<ObstacleSpawner::Placement> out;
        for (const auto& p : spawner->LastPlacements())
            if (p.name == name)
                out.push_back(p);
        return out;
    }
    TileType Map(int c, int r) const { return room->TilesMatrix().Map(c, r); }

    // Members are built in this order and destroyed in reverse. The random override is therefore
    // in force before the scene exists, and the pool, which is constructed from the scene, goes
    // before it.
    platform::Random::Override random{5};
    platform::Scene scene;
    platform::ObjectPool pool{scene};
    Room* room = nullptr;
    ObstacleSpawner* spawner = nullptr;
    GameObject* dogDoor = nullptr;
    std::map<std::string, ObstacleShape, std::less<>> shapes;
    LootSequence loot;
    // Loot stores this same pointer in the sequence, so the value set on it is the one read
    // through loot.fillBoxes.
    std::shared_ptr<IntValue> fill = std::make_shared<IntValue>();
};

// Where a footprint may stand on an open grid (path in column 2 unless said), as the cells
// of its bottom-left corner.
TEST_F(SpawnerTest, PlacementRulesDecideWhereAFootprintMayStand) {
    struct Case {
        const char* name;
        ObstacleShape shape;
        int rows;
        std::set<std::pair<int, int>> allowed;  // (column, row)
    };
    // Gives every pairing of the columns with the rows: columns {0, 4} and rows {4} become (0, 4)
    // and (4, 4).
    const auto all = [](std::set<int> columns, std::set<int> rows) {
        std::set<std::pair<int, int>> out;
        for (int c : columns)
            for (int r : rows)
                out.insert({c, r});
        return out;
    };
    // The expected cells follow from the footprint. The TOP piece needs row + 2 = 6, so row 4. The
    // CENTER piece two wide covers the path from column 1 or 2 and touches the side from column 3,
    // which leaves nothing. The piece five long fits five rows from row 0 alone.
    const std::vector<Case> cases{
        {"a 2 x 1 piece with positions {3} stands only with its left column in 3",
         Shape(2, 1, Snap::NONE, {3}), 6, all({3}, {0, 1, 2, 3, 4, 5})},
        {"a TOP piece of height 2 in six rows covers rows 4 and 5 only",
         Shape(1, 2, Snap::TOP, {0, 4}), 6, all({0, 4}, {4})},
        {"a BOTTOM piece stands in row 0", Shape(1, 1, Snap::BOTTOM), 5, all({0, 1, 3, 4}, {0})},
        {"a CENTER piece touches no side", Shape(1, 1, Snap::CENTER), 5, all({1, 3}, {1, 2, 3})},
        {"a CENTER piece two wide would cover the path in column 2",
         Shape(2, 1, Snap::CENTER),
         5,
         {}},
        {"a piece wider than the room fits nowhere", Shape(6, 1, Snap::NONE, {0}), 5, {}},
        {"a piece as long as the room stands nowhere off the path", Shape(1, 5, Snap::NONE), 5,
         all({0, 1, 3, 4}, {0})},
    };
    for (const Case& c : cases) {
        LayStraight(c.rows);
        // Every cell of the room is probed and the whole set compared, so a cell wrongly allowed
        // fails the case just as a cell wrongly refused does.
        std::set<std::pair<int, int>> found;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < c.rows; ++row)
                if (ObstacleSpawner::TrySpawnAt(c.shape, {col, row}, c.rows, c.rows,
                                                room->TilesMatrix()))
                    found.insert({col, row});
        EXPECT_EQ(found, c.allowed) << c.name;
    }
}

TEST_F(SpawnerTest, MarginsKeepFurnitureApartExceptInTheEntranceRow) {
    const ObstacleShape one = Shape(1, 1, Snap::NONE);
    struct Case {
        const char* name;
        GridVec taken;  // an OBSTACLE cell
        TileType code;
        GridVec probe;
        bool allowed;
    };
    // An OBSTACLE cell keeps its eight neighbours free, diagonals included, while an AREA cell
    // closes just itself: with (3, 3) marked, (4, 3) is refused beside an obstacle and allowed
    // beside a margin. Without that difference, margins would themselves grow margins.
    const std::vector<Case> cases{
        {"beside furniture", {3, 3}, TileType::OBSTACLE, {4, 3}, false},
        {"diagonally beside furniture", {3, 3}, TileType::OBSTACLE, {4, 4}, false},
        {"two cells away", {3, 3}, TileType::OBSTACLE, {3, 5}, true},
        {"furniture in the entrance row does not count as margin",
         {3, 0},
         TileType::OBSTACLE,
         {3, 1},
         true},
        {"in another piece's margin", {3, 3}, TileType::AREA, {3, 3}, false},
        {"on a blocked cell", {3, 3}, TileType::BLOCKED, {3, 3}, false},
        {"beside a margin", {3, 3}, TileType::AREA, {4, 3}, true},
    };
    for (const Case& c : cases) {
        // Laying the room afresh removes the mark of the previous case, which would otherwise
        // decide this one too.
        LayStraight(7);
        room->TilesMatrix().SetMap(c.taken.x, c.taken.y, c.code);
        EXPECT_EQ(ObstacleSpawner::TrySpawnAt(one, c.probe, 7, 7, room->TilesMatrix()), c.allowed)
            << c.name;
    }

    LayStraight(6);
    room->TilesMatrix().SetMap(0, 1, TileType::BLOCKED);
    // The row comes before the column here, unlike in Map and SetMap. The 2 x 2 footprint covers
    // columns 0 and 1 in rows 2 and 3, and its margin reaches from row 1 to row 4 and to column 2.
    // Cell (2, 4) lies on the path and still becomes AREA in this grid.
    ObstacleSpawner::MarkMap(room->TilesMatrix(), 2, 0, Shape(2, 2, Snap::NONE));
    EXPECT_EQ(Map(0, 2), TileType::OBSTACLE);
    EXPECT_EQ(Map(1, 3), TileType::OBSTACLE);
    EXPECT_EQ(Map(2, 4), TileType::AREA);
    EXPECT_EQ(Map(1, 1), TileType::AREA);
    EXPECT_EQ(Map(0, 1), TileType::BLOCKED) << "a blocked cell stays blocked";
    EXPECT_EQ(Map(3, 2), TileType::NONE);
}

// Many furnished rooms on winding paths: furniture never on the path or in the dogs' cells,
// one piece per kind at most, pieces never touching, each where its rule lets it stand.
TEST_F(SpawnerTest, FurnishedRoomsKeepThePathClearAndThePiecesApart) {
    AddPiece("fridge", Shape(1, 1, Snap::TOP, {0, 4}));
    AddPiece("sofa", Shape(3, 1, Snap::NONE, {0, 2}));
    AddPiece("table", Shape(2, 2, Snap::CENTER, {1, 2}));
    AddPiece("bed", Shape(2, 3, Snap::NONE, {0, 3}));
    AddPiece("washer", Shape(1, 1, Snap::BOTTOM, {0, 4}));
    Catalogue({"fridge", "sofa", "table", "bed", "washer"});
    int pieces = 0;
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 5 to 9 rows, and the path starts in columns 1 to 3.
        const int rows = 5 + round % 5;
        std::vector<GridVec> path;
        int column = 1 + round % 3;
        for (int r = 0; r < rows; ++r) {
            path.push_back({column, r});
            // The step is -1, 0 or 1, clamped so that columns 0 and 4 stay off the path. In round
            // 0 the path keeps to column 1 in rows 0 and 1, then steps in row 2 to column 2, which
            // adds (2, 2) beside (1, 2).
            const int next = std::clamp(column + (round + r) % 3 - 1, 1, 3);
            if (next != column)
                path.push_back({next, r});  // side steps touch: the way stays open
            column = next;
        }
        Lay(rows, path);
        Loot("", 0);
        Fill();
        std::vector<ObstacleSpawner::Placement> placed(spawner->LastPlacements().begin(),
                                                       spawner->LastPlacements().end());
        std::set<std::string_view> kinds;
        for (const auto& p : placed) {
            ++pieces;
            EXPECT_TRUE(kinds.insert(p.name).second) << "one piece of a kind per room";
            const ObstacleShape& s = shapes.at(std::string(p.name));
            // The path grid is read because the other grid also carries the marks of the
            // furniture, which can replace a path mark there.
            for (int i = 0; i < s.size.x; ++i)
                for (int j = 0; j < s.size.y; ++j)
                    EXPECT_NE(room->TilesMatrix().PathMap(p.cell.x + i, p.cell.y + j),
                              TileType::PATH)
                        << p.name << " stands on the path";
            switch (s.snap) {
                case Snap::TOP:
                    EXPECT_EQ(p.cell.y + s.size.y, rows) << p.name;
                    break;
                case Snap::BOTTOM:
                    EXPECT_EQ(p.cell.y, 0) << p.name;
                    break;
                case Snap::CENTER:
                    // With size 2 x 2 in five rows this allows columns 1 and 2 and rows 1 and 2,
                    // so a free cell is left on all four sides.
                    EXPECT_TRUE(p.cell.x >= 1 && p.cell.x + s.size.x <= 4 && p.cell.y >= 1 &&
                                p.cell.y + s.size.y < rows)
                        << p.name;
                    break;
                case Snap::NONE:
                    break;
            }
            // The comparisons are strict, which demands an empty cell between two pieces: a sofa
            // three wide in column 0 ends at column 3, so a neighbour in the same rows must start
            // in column 4. The last term excuses two pieces that both start in row 0.
            for (const auto& q : placed) {
                if (&q == &p)
                    continue;
                const ObstacleShape& t = shapes.at(std::string(q.name));
                // Apart by a cell: the boxes grown by one cell do not overlap (the margin
                // rule leaves the entrance row out).
                const bool apart =
                    p.cell.x + s.size.x < q.cell.x || q.cell.x + t.size.x < p.cell.x ||
                    p.cell.y + s.size.y < q.cell.y || q.cell.y + t.size.y < p.cell.y ||
                    std::max(p.cell.y, q.cell.y) == 0;
                EXPECT_TRUE(apart) << p.name << " touches " << q.name << " in round " << round;
            }
        }
    }
    // Five kinds in 200 rooms give at most 1000 pieces, so this asks for more than two a room on
    // average. It keeps the checks above from passing on empty rooms.
    EXPECT_GT(pieces, 400) << "most kinds find a place in most rooms";
}

TEST_F(SpawnerTest, PickupsFollowTheirAmountsAndTheRoomsLength) {
    struct Case {
        const char* name;
        int rows;
        std::string prefab;
        int amount;
        int expected;
        std::set<int> rowsAllowed;
    };
    // Pickups leave out the first and the last row: six rows offer rows 1 to 4, five rows offer 1
    // to 3. Nine coins in five rows therefore shrink to three, one for each usable row.
    const std::vector<Case> cases{
        {"a single pickup is left out of a long room", 6, "coin", 1, 0, {}},
        {"a single pickup lies on the path of a four-row room", 4, "coin", 1, 1, {1, 2}},
        {"a single pickup lies only in row 2 of a five-row room", 5, "coin", 1, 1, {2}},
        {"three coins on four usable rows: three rows", 6, "coin", 3, 3, {1, 2, 3, 4}},
        {"more coins than rows: one per row", 5, "coin", 9, 3, {1, 2, 3}},
        {"a box needs a bend: a straight path has none", 7, "box", 3, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case is laid and filled twenty times, so count and rows have to hold for whatever
        // the random draws choose.
        for (int round = 0; round < 20; ++round) {
            LayStraight(c.rows);
            Loot(c.prefab, c.amount);
            Fill();
            const auto placed = Placed(c.prefab);
            ASSERT_EQ(static_cast<int>(placed.size()), c.expected) << c.name;
            std::set<int> rows;
            for (const auto& p : placed) {
                // A pickup changes one grid and not the other: its cell stays PATH in the path
                // grid and turns BLOCKED in the map.
                EXPECT_EQ(room->TilesMatrix().PathMap(p.cell.x, p.cell.y), TileType::PATH)
                    << c.name;
                EXPECT_EQ(Map(p.cell.x, p.cell.y), TileType::BLOCKED) << c.name;
                EXPECT_TRUE(c.rowsAllowed.count(p.cell.y)) << c.name << ": row " << p.cell.y;
                rows.insert(p.cell.y);
            }
            EXPECT_EQ(rows.size(), placed.size()) << c.name << ": one per row";
        }
    }
}

TEST_F(SpawnerTest, BoxesStandInTheBendsOfThePathLeaningIntoThem) {
    // Up column 1, across row 3 to column 3, then up column 3.
    Lay(7, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 4}, {3, 5}, {3, 6}});
    Loot("box", 5);
    Fill();
    // Boxes stand beside the path, not on it. Cell (2, 2) is one such bend, with path to its left
    // and above it.
    const auto placed = Placed("box");
    ASSERT_FALSE(placed.empty());
    for (const auto& p : placed) {
        const platform::Vec3 v = room->TilesMatrix().IsCorner(p.cell.x, p.cell.y);
        EXPECT_FALSE(v == platform::Vec3::Zero()) << "(" << p.cell.x << ", " << p.cell.y << ")";
    }
    // Each copy stands at its cell's centre moved by the bend's nudge.
    std::vector<platform::Vec3> expected;
    for (const auto& p : placed)
        expected.push_back(spawner->CellPosition({1, 1}, p.cell.x, p.cell.y, 0.3f, 7) +
                           room->TilesMatrix().IsCorner(p.cell.x, p.cell.y));
    std::size_t copies = 0;
    // Inactive children are passed over, so the count below covers the copies in use and must
    // match the placements one for one.
    for (platform::Transform* t : room->transform().Children()) {
        if (t->gameObject().GetComponent<BoxShell>() == nullptr || !t->gameObject().ActiveSelf())
            continue;
        ++copies;
        const platform::Vec3 at = t->LocalPosition();
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](platform::Vec3 e) {
                                    return std::abs(e.x - at.x) < 1e-5f &&
                                           std::abs(e.y - at.y) < 1e-5f;
                                }))
            << at.x << ", " << at.y;
    }
    EXPECT_EQ(copies, placed.size());
}

TEST_F(SpawnerTest, EnemyRoomsGetNoPickupsAndKeepTheDogsWayClear) {
    LayStraight(7, true);
    Loot("coin", 3);
    Fill();
    EXPECT_TRUE(Placed("coin").empty()) << "an enemy room gets no pickups";
    EXPECT_EQ(loot.Counter(), 1) << "its loot step is used up all the same";
    // Comparing two booleans checks both directions: columns 1 to 3 must be blocked in rows 1, 3,
    // 4 and 5, and must not be blocked in row 2. The path cells in column 2 are blocked as well.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(Map(c, r) == TileType::BLOCKED, r != 2) << "(" << c << ", " << r << ")";
    EXPECT_EQ(Map(0, 3), TileType::NONE);

    LayStraight(7, true);
    Loot("", 0);
    Fill();
    for (int r = 1; r <= 5; ++r)
        EXPECT_NE(Map(1, r), TileType::BLOCKED) << "a step with nothing leaves the cells open";
}

TEST_F(SpawnerTest, FillerBoxesTakeFreeCellsOnePerRowInAPass) {
    Catalogue({});
    room->obstacles.push_back({});  // the step runs only for rooms with a catalogue
    for (int round = 0; round < 20; ++round) {
        LayStraight(7);
        // The two marks go to different grids: the margin to the map, the blocked cell to the path
        // grid. A filler box has to respect both.
        room->TilesMatrix().SetMap(0, 3, TileType::AREA);
        room->TilesMatrix().SetPathMap(4, 4, TileType::BLOCKED);
        Loot("", 0, 3);
        Fill();
        const auto boxes = Placed("filler");
        ASSERT_EQ(boxes.size(), 3u);
        std::set<int> rows;
        for (const auto& b : boxes) {
            rows.insert(b.cell.y);
            EXPECT_NE(b.cell.x, 2) << "never on the path";
            EXPECT_FALSE(b.cell.x == 4 && b.cell.y == 4) << "never on a blocked path cell";
            EXPECT_EQ(Map(b.cell.x, b.cell.y), TileType::OBSTACLE);
        }
        EXPECT_EQ(rows.size(), 3u) << "three boxes, three rows";
    }
    // Filler boxes stop when the room is full.
    Lay(2, {{2, 0}, {2, 1}});
    // Two rows of five cells less two path cells leave eight, so a request for 50 ends at eight.
    // Filling every free cell also shows that filler boxes may touch each other, and that passes
    // repeat until no cell is left.
    Loot("", 0, 50);
    Fill();
    EXPECT_EQ(Placed("filler").size(), 8u);
}

TEST_F(SpawnerTest, FurnitureSortsByRowAndStandsOnItsCells) {
    AddPiece("sofa", Shape(2, 1, Snap::NONE, {3}));
    Catalogue({"sofa"});
    LayStraight(6);
    Loot("", 0);
    Fill();
    const auto placed = Placed("sofa");
    ASSERT_EQ(placed.size(), 1u);
    const int row = placed[0].cell.y;
    GameObject* copy = nullptr;
    for (platform::Transform* t : room->transform().Children())
        if (t->gameObject().GetComponent<Obstacle>() != nullptr && t->gameObject().ActiveSelf())
            copy = &t->gameObject();
    ASSERT_NE(copy, nullptr);
    const platform::Vec3 p = copy->transform().LocalPosition();
    // The sofa covers columns 3 and 4, so its middle is x = 0.45. Six rows of 0.3 are 1.8 high and
    // centred on the room, so the bottom edge is at -0.9 and a piece in row 0 stands at y = -0.75.
    EXPECT_NEAR(p.x, 0.3f + 0.15f, 1e-5f) << "anchor of column 3 plus half a cell";
    EXPECT_NEAR(p.y, (row + 0.5f) * 0.3f - 0.9f, 1e-5f);
    const auto* sr = copy->GetComponentInChildren<platform::SpriteRenderer>(true);
    // The order drops by one for each row further up: row 0 gives RoomDepth() + 9 and row 5 gives
    // RoomDepth() + 4.
    EXPECT_EQ(sr->SortingOrder(), room->RoomDepth() + 6 + 3 - row);
}

// Faults the placement survives: a template the pool cannot build is logged and left out,
// a kind without a colour scheme is skipped, and the other kinds are still placed.
TEST_F(SpawnerTest, WhatCannotBeSpawnedIsLoggedAndLeftOut) {
    AddPiece("stool", Shape(1, 1, Snap::NONE));
    shapes["broken"] = Shape(1, 1, Snap::NONE);
    // The failing kind comes before "stool" in the catalogue, so the stool shows that filling goes
    // on after a kind is skipped and another fails.
    room->obstacles = {Room::typeData{}, {{{{"broken"}}}}, {{{{"stool"}}}}};
    for (int round = 0; round < 10; ++round) {
        // A new capture each round starts the count at zero. Three coins are requested but a
        // single message is expected for them, so a failed pickup is not tried again for the rest
        // of its amount.
        platform::LogCapture log;
        LayStraight(6);
        Loot("broken", 3);
        Fill();
        EXPECT_EQ(log.CountContaining("can't spawn broken"), 2u)
            << "the pickup once, the furniture once";
        EXPECT_TRUE(Placed("broken").empty());
        EXPECT_EQ(Placed("stool").size(), 1u) << "the other kind still stands";
    }
}

}  // namespace
}  // namespace game
