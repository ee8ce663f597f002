#pragma once
// Fills a room once its walking path is marked: first the pickups of the room's loot step
// along the path, then one piece of each furniture kind of the room's catalogue off the
// path (all in one colour scheme drawn for the room), then filler boxes in the free cells
// that remain. Every placement is recorded in the room's grids, so later ones respect
// earlier ones; everything spawned becomes a child of the spawner's object and leaves with
// the room.
//
// Cells are (column, row), columns 0..4, rows from 0 at the entrance; an object of footprint
// (w, h) with its bottom-left cell at (c, r) stands at x = the anchor of column c + (w - 1)
// x step / 2, y = (r + 0.5) x step - n x step / 2 + (h - 1) x step / 2 (n rows), and its
// sprites sort at the room's depth + n + 3 - r, the scale the cat uses.
//
// Furniture footprints are known before anything is spawned, from the catalogue's shapes
// (furnitureShapes, by template name); a template without a shape, a kind without a colour
// scheme and a template the pool cannot build are skipped (the last is logged).
//
// Nothing is placed where it would leave the cat no way through at its turn rate: from every
// lane of the entrance the empty room lets through, an exit stays reachable (TurnRateWay,
// with the cat's health circle, so the way needs no graze).
//
// The run counters are static: rooms filled and health boxes placed since ResetCounters,
// which the controller calls when a run starts.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "world/IRoomFiller.h"
#include "world/ObstacleShape.h"
#include "world/TileType.h"
#include "world/TurnRateWay.h"

namespace game {

class GameController;
class Obstacle;

class ObstacleSpawner : public platform::Component, public IRoomFiller {
public:
    static inline int roomsCounter = -1;
    static inline int kolbasaBoxCounter = 0;

    static void ResetCounters() {
        roomsCounter = -1;
        kolbasaBoxCounter = 0;
    }

    using ShapeLookup = std::function<const ObstacleShape*(std::string_view templateName)>;

    // Per template.
    std::array<platform::Handle<platform::GameObject>, 5> spawnPositions;  // column anchors
    std::string pathTile;         // template of the path marker shown in debug mode
    ObstacleShape basicObstacle;  // filler boxes: 1 x 1
    ShapeLookup furnitureShapes;
    float catRadius = 0.11f;  // the cat's health circle, world units

    void FillNextRoom(Room& room, platform::Transform& parent, float step, RoomMap& tilesMatrix,
                      LootSequence& lootSequence, bool forked) override;

    // Whether a footprint may stand with its bottom-left cell at pos (column x, row y) in a
    // room of roomLength rows: one of its columns, inside the room, its placement rule,
    // no footprint cell taken or on the path, no furniture in its margin (rows 1 up to
    // instanceLength - 1; the entrance row does not count).
    static bool TrySpawnAt(const ObstacleShape& o, GridVec pos, int roomLength, int instanceLength,
                           const RoomMap& tilesMatrix);
    // Records a footprint at row i, column j: its margin AREA (a BLOCKED cell stays so),
    // its cells OBSTACLE.
    static void MarkMap(RoomMap& tilesMatrix, int i, int j, const ObstacleShape& o);
    // Local position of a footprint of this size with its bottom-left cell at (column, row).
    platform::Vec3 CellPosition(GridVec size, int column, int row, float step,
                                int instanceLength) const;

    // Developer aid: the last room's placements, in order (pickups, furniture, filler
    // boxes); read by tests and the headless runner's summary.
    struct Placement {
        std::string_view name;
        GridVec cell;
        GridVec size;
    };
    std::span<const Placement> LastPlacements() const { return placements; }

protected:
    void OnCreate() override;

private:
    void SpawnTestConsumables(Room& room, platform::Transform& parent, float step,
                              RoomMap& tilesMatrix, LootSequence& lootSequence, bool forked);
    platform::GameObject* SpawnItem(std::string_view item, platform::Transform& parent, float step,
                                    std::int64_t order, int row, int column, int instanceLength);
    void FillNonPathWithFurniture(Room& room, platform::Transform& parent, float step,
                                  RoomMap& tilesMatrix, int roomColorScheme);
    void PositionItem(float step, std::int64_t startSpriteOrderRoom, platform::GameObject& spawned,
                      GridVec size, int i, int j, int instanceLength);
    void FillWithAnvilBoxes(Room& room, platform::Transform& parent, float step,
                            RoomMap& tilesMatrix, LootSequence& lootSequence);
    void SpawnDebug(Room& room, platform::Transform& parent, float step,
                    const RoomMap& tilesMatrix);
    float AnchorX(int column) const;
    template <class T>
    void Shuffled(std::vector<T>& out, int count);

    // Starts the way check of a room: the cat's turn rate now, the doors, the entrance lanes
    // the room lets through before anything stands in it.
    void BeginWay(Room& room, const RoomMap& tilesMatrix, float step);
    // Whether a footprint at cell keeps every one of those lanes.
    bool KeepsWay(const RoomMap& tilesMatrix, GridVec cell, GridVec size);

    platform::Handle<GameController> gc;
    TurnRateWay way;
    TurnRateWay::Ends wayEnds;
    std::uint64_t wayLanes = 0;
    std::vector<Placement> placements;
    // Scratch of the shuffles, reused so filling a room allocates nothing once warm.
    std::vector<int> rows;
    std::vector<int> columns;
    std::vector<int> kinds;
    std::vector<int> items;
    std::vector<platform::SpriteRenderer*> sprites;
    std::vector<std::string> unknownLoot;  // pickup templates the pool does not know, told once
};

}  // namespace game
