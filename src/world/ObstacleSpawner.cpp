/*
 * Fills a laid-out room with pickups, furniture and filler boxes, using the room's map as the
 * shared record of what is taken. Each stage reads the marks of the stages before it and adds its
 * own, so their order matters. Furniture and boxes must also leave open the lanes that BeginWay
 * found before either was placed. Rows, columns, kinds and templates are tried in shuffled order,
 * and a piece that finds no cell is left out. The shuffle and sprite lists are members reused from
 * room to room.
 */
#include "world/ObstacleSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cat/UnitController.h"
#include "core/GameController.h"
#include "pickups/BoxShell.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "world/LootSequence.h"
#include "world/Obstacle.h"
#include "world/Room.h"
#include "world/RoomMap.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Vec3;

constexpr int kColumns = Room::kColumns;

// Orders are summed in 64 bits and held to the 32-bit range here, so a very large room depth
// saturates instead of wrapping to the other end.
std::int32_t SortingOrder(std::int64_t order) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        order, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// DECOR is not in the list: a cell with that mark still counts as free.
bool Taken(TileType t) {
    return t == TileType::OBSTACLE || t == TileType::BLOCKED || t == TileType::AREA;
}

void CantSpawn(std::string_view name) {
    platform::Log::Error("can't spawn " + std::string(name));
}

}  // namespace

void ObstacleSpawner::OnCreate() {
    if (GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    // Clearing a vector keeps its capacity, so these lists allocate again only when one outgrows
    // its reserve.
    rows.reserve(Room::kMaxLength);
    columns.reserve(kColumns);
    kinds.reserve(16);
    items.reserve(16);
    placements.reserve(64);
    sprites.reserve(16);
}

// Fills out with 0..count-1 in random order. Each index comes up once, so a search over the list
// covers every candidate and ends; a count of 0 or less leaves it empty.
template <class T>
void ObstacleSpawner::Shuffled(std::vector<T>& out, int count) {
    out.clear();
    for (int i = 0; i < count; ++i)
        out.push_back(i);
    platform::Random::Global().Shuffle(std::span<T>(out));
}

float ObstacleSpawner::AnchorX(int column) const {
    if (column >= 0 && column < static_cast<int>(spawnPositions.size())) {
        if (const GameObject* anchor = spawnPositions[static_cast<std::size_t>(column)].Get())
            return anchor->transform().LocalPosition().x;
    }
    // Without its anchor a column keeps the room's own spacing.
    return (static_cast<float>(column) - 2.0f) * 0.3f;
}

// Gives the centre of a footprint whose bottom-left cell is (column, row), with y measured from
// the middle of the room. With step 0.3 and 5 rows, a single cell in row 0 gets y = 0.15 - 0.75 =
// -0.6; a piece two rows high gets another 0.15, so -0.45.
Vec3 ObstacleSpawner::CellPosition(GridVec size, int column, int row, float step,
                                   int instanceLength) const {
    const float x = AnchorX(column) + static_cast<float>(size.x - 1) * step * 0.5f;
    const float y = (static_cast<float>(row) + 0.5f) * step -
                    static_cast<float>(instanceLength) * step * 0.5f +
                    static_cast<float>(size.y - 1) * step * 0.5f;
    return {x, y, 0.0f};
}

// Pickups come first because furniture and boxes avoid the cells they block. Furniture precedes
// the boxes, which may stand in its margins. A room without an obstacle list still gets its
// pickups.
void ObstacleSpawner::FillNextRoom(Room& room, platform::Transform& /*parent*/, float step,
                                   RoomMap& tilesMatrix, LootSequence& lootSequence, bool forked) {
    ++roomsCounter;
    // The list describes the latest room only.
    placements.clear();
    platform::Transform& own = transform();
    SpawnTestConsumables(room, own, step, tilesMatrix, lootSequence, forked);
    if (const GameController* controller = gc.Get(); controller != nullptr && controller->DebugMode)
        SpawnDebug(room, own, step, tilesMatrix);
    if (!room.obstacles.empty()) {
        // Has to run before the first KeepsWay call, which compares against the lanes stored here.
        BeginWay(room, tilesMatrix, step);
        // One scheme is drawn for the whole room from the longest colour list, so that its
        // furniture matches. With no schemes at all the furniture is skipped, but the boxes are
        // still placed.
        std::size_t schemes = 0;
        for (const Room::typeData& kind : room.obstacles)
            schemes = std::max(schemes, kind.colors.size());
        if (schemes > 0) {
            const int scheme = platform::Random::Global().Range(
                0, static_cast<int>(std::min<std::size_t>(schemes, 1024)));
            FillNonPathWithFurniture(room, own, step, tilesMatrix, scheme);
        }
        FillWithAnvilBoxes(room, own, step, tilesMatrix, lootSequence);
    }
}

// Places the room's pickup step, at most one copy per row, in columns 1 to 3 of the rows between
// the first and the last. Boxes go to corners of the path, other pickups onto the path itself.
void ObstacleSpawner::SpawnTestConsumables(Room& room, platform::Transform& parent, float step,
                                           RoomMap& tilesMatrix, LootSequence& lootSequence,
                                           bool forked) {
    // Asked for ahead of the checks below, so a room that ends up without pickups still takes its
    // turn in the programme.
    const LootItem loot = lootSequence.NextItem(forked);
    if (loot.IsNone())
        return;
    const int n = room.InstanceLength();
    if (room.HasEnemy()) {
        // The dogs' rows stay clear of furniture and boxes; the pickup step is used up.
        for (int r = 1; r <= n - 2; ++r) {
            // Row 2 is left unmarked: in a room of 5 rows, columns 1 to 3 of rows 1 and 3 are
            // blocked.
            if (r == 2)
                continue;
            for (int c = 1; c <= 3; ++c)
                if (tilesMatrix.PathMap(c, r) != TileType::BLOCKED)
                    tilesMatrix.SetMap(c, r, TileType::BLOCKED);
        }
        return;
    }
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr) {
        CantSpawn(loot.prefab);
        return;
    }
    if (!pool->HasTemplate(loot.prefab)) {
        // Content that names a pickup nobody builds: the room goes without it, told once.
        if (std::find(unknownLoot.begin(), unknownLoot.end(), loot.prefab) == unknownLoot.end()) {
            unknownLoot.emplace_back(loot.prefab);
            platform::Log::Info("no pickup template '" + std::string(loot.prefab) + "'");
        }
        return;
    }
    // Whether the template is a box decides where it may stand: the first copy tells.
    GameObject* first = SpawnItem(loot.prefab, parent, step, 0, 0, 0, n);
    if (first == nullptr)
        return;
    const bool isBox = first->GetComponent<BoxShell>() != nullptr;
    // Set while the first copy still waits for a cell; the first cell that qualifies takes it and
    // resets the handle.
    platform::Handle<GameObject> unused(first);
    int remaining = loot.amount;
    // Higher rows get lower orders. With depth 0 and 5 rows, a pickup in row 2 gets 10 - 2 - 2 =
    // 6, the same as a piece of furniture in that row.
    const std::int64_t order = room.RoomDepth() + n + 5;
    // The shuffle yields 0..n-3 and r adds 1, so the rows run from 1 to n-2; two rows or fewer
    // leave no place.
    Shuffled(rows, std::max(0, n - 2));
    for (const int shuffled : rows) {
        if (remaining <= 0)
            break;
        const int r = shuffled + 1;
        // Scanning from a random side keeps pickups from gathering in the lower columns, as the
        // first cell that qualifies wins.
        const bool upward = platform::Random::Global().Value() > 0.5f;
        for (int k = 0; k < 3; ++k) {
            const int c = upward ? 1 + k : 3 - k;
            const Vec3 v = tilesMatrix.IsCorner(c, r);
            // IsCorner gives a zero vector away from corners. A step of one ordinary pickup finds
            // a cell only in rooms of 4 rows, or in row 2 of rooms of 5; larger amounts may use
            // any path cell in reach.
            const bool qualifies = isBox ? !(v == Vec3::Zero())
                                         : tilesMatrix.PathMap(c, r) == TileType::PATH &&
                                               (loot.amount > 1 || n == 4 || (r == 2 && n == 5));
            if (!qualifies)
                continue;
            GameObject* copy = nullptr;
            if (GameObject* u = unused.Get()) {
                // The first copy was spawned for cell (0, 0) with order 0, so its position and
                // sorting have to be redone here.
                copy = u;
                unused.Reset();
                copy->transform().SetLocalPosition(CellPosition({1, 1}, c, r, step, n));
                sprites.clear();
                copy->GetComponentsInChildren(sprites, true);
                for (platform::SpriteRenderer* sr : sprites)
                    sr->SetSortingOrder(SortingOrder(order - r - 2));
            } else {
                copy = SpawnItem(loot.prefab, parent, step, order - r, r, c, n);
            }
            if (copy != nullptr) {
                // The corner vector doubles as the box's shift from the centre of its cell.
                if (isBox)
                    copy->transform().SetLocalPosition(copy->transform().LocalPosition() + v);
                // Furniture and filler boxes both refuse a BLOCKED cell.
                tilesMatrix.SetMap(c, r, TileType::BLOCKED);
                placements.push_back({loot.prefab, {c, r}, {1, 1}});
            }
            // Counts failed spawns too, so a template that cannot be built is tried no more often
            // than the step's amount.
            --remaining;
            break;
        }
    }
    // No cell took the first copy: it goes back.
    if (GameObject* u = unused.Get())
        pool->Despawn(*u);
}

// Spawns one single-cell item and returns null, with an error logged, when there is no pool or the
// spawn fails. Callers have already taken the row off order; row here sets the position only.
GameObject* ObstacleSpawner::SpawnItem(std::string_view item, platform::Transform& parent,
                                       float step, std::int64_t order, int row, int column,
                                       int instanceLength) {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    const Vec3 local = CellPosition({1, 1}, column, row, step, instanceLength);
    GameObject* copy = pool != nullptr ? pool->Spawn(item, parent.TransformPoint(local), 0.0f,
                                                     &parent.gameObject())
                                       : nullptr;
    if (copy == nullptr) {
        CantSpawn(item);
        return nullptr;
    }
    sprites.clear();
    copy->GetComponentsInChildren(sprites, true);
    for (platform::SpriteRenderer* sr : sprites)
        sr->SetSortingOrder(SortingOrder(order - 2));
    copy->transform().SetLocalPosition(local);
    return copy;
}

// Measures the cat against this room: its turn rate per unit of scroll, its radius in tiles, and
// the lanes that lead through before furniture is added.
void ObstacleSpawner::BeginWay(Room& room, const RoomMap& tilesMatrix, float step) {
    // Sideways speed over scroll speed: both scale with the speed curve and the boosts.
    float scroll = std::abs(GameController::kDefaultScrollSpeed);
    if (GameController* controller = gc.Get())
        scroll = std::abs(controller->ScrollSpeed().y);
    // A step or scroll speed close to zero would blow up the divisions below, so each has a
    // substitute. A radius of 0.15 on a tile of 0.3 becomes 0.5 tiles.
    const float tile = step > 1e-4f ? step : 0.3f;
    const float turnRate = scroll > 1e-4f ? UnitController::StoredHorizontalSpeed() / scroll
                                          : TurnRateWay::kMaxTurnRate;
    way.SetCat(turnRate, catRadius / tile);
    wayEnds = TurnRateWay::DoorBands(room.Plan(), room.InstanceEntrancePos(), room.RoomExitPos());
    wayLanes = way.EntryLanes(tilesMatrix, wayEnds);
}

// Tries a piece on the map without marking it and accepts it only if every lane found by BeginWay
// survives. If lanes 0110 were open and the piece leaves 0100, one is lost and the piece is
// refused.
bool ObstacleSpawner::KeepsWay(const RoomMap& tilesMatrix, GridVec cell, GridVec size) {
    // A room the cat cannot pass even empty is not made a test of placements.
    if (wayLanes == 0)
        return true;
    return (way.EntryLanes(tilesMatrix, wayEnds, {cell, size}) & wayLanes) == wayLanes;
}

// Tests whether a footprint may stand with its bottom-left cell at pos; it spawns and marks
// nothing. The cheap rules on column, bounds and snapping come before the walk over the cells.
bool ObstacleSpawner::TrySpawnAt(const ObstacleShape& o, GridVec pos, int roomLength,
                                 int instanceLength, const RoomMap& tilesMatrix) {
    const int x = pos.x, y = pos.y;
    const GridVec size = o.size;
    if (size.x < 1 || size.y < 1)
        return false;
    // An empty list of positions allows no column, so such a shape is never placed.
    if (std::find(o.positions.begin(), o.positions.end(), x) == o.positions.end())
        return false;
    if (x < 0 || y < 0 || x + size.x > kColumns || y + size.y > roomLength)
        return false;
    switch (o.snap) {
        case Snap::NONE:
            break;
        case Snap::BOTTOM:
            if (y != 0)
                return false;
            break;
        case Snap::TOP:
            if (y + size.y != roomLength)
                return false;
            break;
        case Snap::CENTER:
            // CENTER wants a free line on all four sides: in a room of 5 rows, a piece two rows
            // high may start in row 1 or 2.
            if (!(x >= 1 && x + size.x <= kColumns - 1 && y >= 1 && y + size.y < roomLength))
                return false;
            break;
        default:
            return false;
    }
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            const int c = x + i, r = y + j;
            if (c < 0 || c >= kColumns || r >= roomLength)
                return false;
            // The two maps are asked separately: one for what already stands there, the other for
            // the walking path.
            if (Taken(tilesMatrix.Map(c, r)) || tilesMatrix.PathMap(c, r) == TileType::PATH)
                return false;
        }
    }
    // Only another OBSTACLE in the margin refuses the piece, so margins may overlap each other.
    // Cells outside the columns and those in row 0 are not looked at.
    for (const GridVec d : o.Area()) {
        const int c = x + d.x, r = y + d.y;
        if (c < 0 || c >= kColumns || r < 1 || r > instanceLength - 1)
            continue;
        if (tilesMatrix.Map(c, r) == TileType::OBSTACLE)
            return false;
    }
    return true;
}

// Takes the row before the column, the reverse of GridVec. The margin list also contains the
// footprint, so OBSTACLE has to be written second or AREA would replace it. BLOCKED cells in the
// margin keep their mark.
void ObstacleSpawner::MarkMap(RoomMap& tilesMatrix, int i, int j, const ObstacleShape& o) {
    for (const GridVec d : o.Area()) {
        const int c = j + d.x, r = i + d.y;
        if (tilesMatrix.Inside(c, r) && tilesMatrix.Map(c, r) != TileType::BLOCKED)
            tilesMatrix.SetMap(c, r, TileType::AREA);
    }
    for (int dx = 0; dx < o.size.x; ++dx)
        for (int dy = 0; dy < o.size.y; ++dy)
            tilesMatrix.SetMap(j + dx, i + dy, TileType::OBSTACLE);
}

void ObstacleSpawner::PositionItem(float step, std::int64_t startSpriteOrderRoom,
                                   GameObject& spawned, GridVec size, int i, int j,
                                   int instanceLength) {
    spawned.transform().SetLocalPosition(CellPosition(size, j, i, step, instanceLength));
    // Only the first sprite found is sorted, and higher rows get lower orders.
    if (auto* sr = spawned.GetComponentInChildren<platform::SpriteRenderer>(true))
        sr->SetSortingOrder(SortingOrder(startSpriteOrderRoom - i));
}

// Places at most one piece of each kind. A kind's templates are tried in random order, each over
// the whole grid, until one finds a cell.
void ObstacleSpawner::FillNonPathWithFurniture(Room& room, platform::Transform& parent, float step,
                                               RoomMap& tilesMatrix, int roomColorScheme) {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr)
        return;
    const int n = room.InstanceLength();
    const std::int64_t order = room.RoomDepth() + n + 3;
    Shuffled(kinds, static_cast<int>(room.obstacles.size()));
    for (const int k : kinds) {
        const Room::typeData& kind = room.obstacles[static_cast<std::size_t>(k)];
        if (kind.colors.empty())
            continue;  // a kind without a colour scheme has nothing to show
        // A kind with fewer schemes than the room's choice uses its last one: scheme 2 becomes 0
        // for a kind with a single scheme.
        const std::size_t scheme = std::min(kind.colors.size() - 1,
                                            static_cast<std::size_t>(std::max(0, roomColorScheme)));
        const std::vector<std::string>& templates = kind.colors[scheme].items;
        Shuffled(items, static_cast<int>(templates.size()));
        bool placed = false;
        for (std::size_t t = 0; t < items.size() && !placed; ++t) {
            const std::string& name = templates[static_cast<std::size_t>(items[t])];
            // The shape is known from the template's name, so nothing is spawned until a cell has
            // been found.
            const ObstacleShape* o = furnitureShapes ? furnitureShapes(name) : nullptr;
            if (o == nullptr)
                continue;
            Shuffled(rows, n);
            bool broken = false;
            for (std::size_t ri = 0; ri < rows.size() && !placed && !broken; ++ri) {
                const int row = rows[ri];
                Shuffled(columns, kColumns);
                for (const int column : columns) {
                    if (tilesMatrix.PathMap(column, row) == TileType::PATH ||
                        tilesMatrix.Map(column, row) != TileType::NONE)
                        continue;
                    // The lane search comes last, so it runs only for cells that pass the
                    // placement rules.
                    if (!TrySpawnAt(*o, {column, row}, n, n, tilesMatrix) ||
                        !KeepsWay(tilesMatrix, {column, row}, o->size))
                        continue;
                    GameObject* copy =
                        pool->Spawn(name, parent.Position(), 0.0f, &parent.gameObject());
                    if (copy == nullptr) {
                        // A template that cannot be built once never will be.
                        CantSpawn(name);
                        broken = true;
                        break;
                    }
                    PositionItem(step, order, *copy, o->size, row, column, n);
                    // Marked at once, so the next kind already sees this piece and its margin.
                    MarkMap(tilesMatrix, row, column, *o);
                    placements.push_back({name, {column, row}, o->size});
                    placed = true;
                    break;
                }
            }
        }
    }
}

// Spreads the filler boxes over the rows in passes. With 4 rows and 6 boxes, the first pass places
// at most 4 and later ones the rest.
void ObstacleSpawner::FillWithAnvilBoxes(Room& room, platform::Transform& parent, float step,
                                         RoomMap& tilesMatrix, LootSequence& lootSequence) {
    const LootItem fill = lootSequence.GetNextFillItem();
    if (fill.prefab.empty() || fill.amount <= 0)
        return;
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr)
        return;
    const int n = room.InstanceLength();
    const std::int64_t order = room.RoomDepth() + n + 3;
    int placed = 0;
    // The limit on passes ends the search when the room has too few cells; it then gets fewer
    // boxes than asked.
    for (int pass = 0; pass < 5 * n && placed < fill.amount; ++pass) {
        Shuffled(rows, n);
        for (const int row : rows) {
            Shuffled(columns, kColumns);
            for (const int column : columns) {
                const TileType m = tilesMatrix.Map(column, row);
                const TileType p = tilesMatrix.PathMap(column, row);
                // Unlike furniture, a box may stand on AREA, right beside another piece.
                if (!(m == TileType::NONE || m == TileType::AREA || m == TileType::DECOR) ||
                    p == TileType::PATH || p == TileType::BLOCKED)
                    continue;
                if (!KeepsWay(tilesMatrix, {column, row}, basicObstacle.size))
                    continue;
                GameObject* copy =
                    pool->Spawn(fill.prefab, parent.Position(), 0.0f, &parent.gameObject());
                if (copy == nullptr) {
                    CantSpawn(fill.prefab);
                    // Gives up on all remaining boxes, since every one comes from this same
                    // template.
                    return;
                }
                PositionItem(step, order, *copy, basicObstacle.size, row, column, n);
                // Marks no margin, so boxes can stand side by side.
                tilesMatrix.SetMap(column, row, TileType::OBSTACLE);
                placements.push_back({fill.prefab, {column, row}, basicObstacle.size});
                if (++placed >= fill.amount)
                    return;
                break;  // one box per row in each pass
            }
        }
    }
}

// Puts a marker on each path cell. Markers are neither entered in the map nor listed in
// placements, so they do not affect where later pieces go.
void ObstacleSpawner::SpawnDebug(Room& room, platform::Transform& parent, float step,
                                 const RoomMap& tilesMatrix) {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr || pathTile.empty())
        return;
    const int n = room.InstanceLength();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (tilesMatrix.PathMap(c, r) != TileType::PATH)
                continue;
            const Vec3 local = CellPosition({1, 1}, c, r, step, n);
            if (GameObject* marker =
                    pool->Spawn(pathTile, parent.TransformPoint(local), 0.0f, &parent.gameObject()))
                marker->transform().SetLocalPosition(local);
        }
    }
}

}  // namespace game
