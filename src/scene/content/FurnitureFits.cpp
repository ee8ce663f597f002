/*
 * Lays out every room the templates can give and tests whether each kind of furniture finds a
 * place in it. CheckFurnitureFits looks for kinds without a scheme, then compares colliders with
 * footprints, then has CheckFits enumerate the layouts. For each layout the path is laid on a
 * shared map, the cat's entry lanes are worked out on it, and KindFits looks for a cell that
 * leaves those lanes open. Violations are collected as text, and the number of layouts laid is
 * returned.
 */
#include "scene/content/FurnitureFits.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "cat/UnitController.h"
#include "core/GameController.h"
#include "scene/content/CheckHelpers.h"
#include "scene/content/GameContent.h"
#include "world/ObstacleSpawner.h"
#include "world/Room.h"
#include "world/RoomPaths.h"
#include "world/TurnRateWay.h"

namespace game::content {
namespace {

using Violations = std::vector<std::string>;

// The side of one grid cell in world units; it turns footprints into lengths and the cat's radius
// into cells.
constexpr float kTile = 0.3f;

ObstacleShape ShapeOf(const FurnitureFile::Piece& p) {
    ObstacleShape s;
    // A footprint without both numbers leaves the shape's own default size in place.
    if (p.size.size() >= 2)
        s.size = {p.size[0], p.size[1]};
    s.snap = static_cast<Snap>(p.snap);
    s.positions = p.positions;
    return s;
}

// How far the piece's outer collider reaches from its footprint's centre, per axis.
platform::Vec2 Reach(const FurnitureFile::Piece& p) {
    const auto& c = p.collider;
    // The offset is taken without its sign, as the footprint is symmetric about its centre. A box
    // 0.24 wide with offset 0.03 or -0.03 reaches 0.12 + 0.03 = 0.15, exactly half a cell.
    const float ox = c.offset.size() >= 2 ? std::abs(c.offset[0]) : 0.0f;
    const float oy = c.offset.size() >= 2 ? std::abs(c.offset[1]) : 0.0f;
    if (c.shape == "circle")
        return {c.radius + ox, c.radius + oy};
    const float w = c.size.size() >= 2 ? c.size[0] : 0.0f;
    const float h = c.size.size() >= 2 ? c.size[1] : 0.0f;
    return {w / 2 + ox, h / 2 + oy};
}

void CheckColliders(const GameContent& c, Violations& out) {
    const std::string_view file = FurnitureFile::kFile;
    const auto inside = [&](const FurnitureFile::Piece& p, const std::string& at) {
        if (p.size.size() < 2)
            return;  // reported by the reading
        const platform::Vec2 reach = Reach(p);
        // The small margin lets a collider that exactly fills its footprint pass despite float
        // rounding.
        if (reach.x > p.size[0] * kTile / 2 + 1e-4f || reach.y > p.size[1] * kTile / 2 + 1e-4f)
            out.push_back(At(file, at + ".collider",
                             "reaches past its footprint, into cells the path may use"));
    };
    for (std::size_t k = 0; k < c.furniture.kinds.size(); ++k)
        for (std::size_t p = 0; p < c.furniture.kinds[k].pieces.size(); ++p)
            inside(c.furniture.kinds[k].pieces[p], Index(Index("kinds", k) + ".pieces", p));
    for (std::size_t b = 0; b < c.furniture.fillerBoxes.size(); ++b)
        inside(c.furniture.fillerBoxes[b], Index("fillerBoxes", b));
    // Written as a negated comparison so that a NaN radius is reported too; the next check does
    // the same.
    if (!(c.run.cat.healthRadius < kTile / 2))
        out.push_back(At(GameContent::kRunFile, "cat.healthRadius",
                         "the cat must fit a path one cell wide (below half a cell, 0.15)"));
    if (!(c.run.cat.hitRadius <= c.run.cat.healthRadius))
        out.push_back(At(GameContent::kRunFile, "cat.hitRadius",
                         "the fatal circle lies inside the health circle"));
}

std::size_t CheckFits(const GameContent& c, Violations& out) {
    const std::string_view file = FurnitureFile::kFile;
    std::size_t laid = 0;
    RoomMap map;
    TurnRateWay way;
    // The way works in cells: the sideways speed is given per unit of scrolling, without the
    // scroll's sign, and the radius is divided by the cell size.
    way.SetCat(
        UnitController::kDefaultHorizontalSpeed / std::abs(GameController::kDefaultScrollSpeed),
        c.run.cat.healthRadius / kTile);
    for (std::size_t i = 0; i < c.rooms.templates.size(); ++i) {
        const auto& t = c.rooms.templates[i];
        if (t.type == static_cast<int>(RoomType::NONE))
            continue;
        const FurnitureFile::Catalogue* catalogue = c.furniture.FindCatalogue(t.type);
        if (catalogue == nullptr) {
            out.push_back(At(file, "rooms",
                             "no catalogue for room kind " + std::to_string(t.type) +
                                 " (template '" + t.name + "')"));
            continue;
        }
        const std::vector<DoorSlot> doors = c.DoorsOf(t);
        // The room needs a slot for every door index used below. The longest room drawn has
        // maxLength - 1 rows, hence the - 1 in the comparison.
        if (doors.size() < static_cast<std::size_t>(DoorId::Count) || t.minLength < 2 ||
            t.maxLength - 1 > Room::kMaxLength)
            continue;  // reported by the room checks
        // Unknown kind names are left out, since Validate reports those.
        std::vector<const FurnitureFile::Kind*> kinds;
        for (const std::string& name : catalogue->kinds)
            if (const FurnitureFile::Kind* k = c.furniture.FindKind(name))
                kinds.push_back(k);
        // The upper bound is exclusive: 4 and 7 give rooms of 4, 5 and 6 rows.
        for (int length = t.minLength; length < t.maxLength; ++length) {
            // One flag per kind, gathered over all exits, entrances and path draws of this length,
            // so a single layout with room for the kind is enough.
            std::vector<bool> fits(kinds.size(), false);
            for (int exit = 0; exit < DoorId::Count; ++exit) {
                for (int entrance = 0; entrance <= DoorId::LastSingle; ++entrance) {
                    RoomPlan plan;
                    plan.doors = doors;
                    plan.parentDoors = doors;
                    plan.hasParent = true;
                    plan.hasEnemy = t.enemyDoor;
                    // LayRoomPaths takes its choices from this counter and Next moves on to the
                    // following combination. The body has to run before the first Next, so that
                    // the first combination is laid as well.
                    Odometer draws;
                    do {
                        // The map is reused, so marks from the previous layout must be cleared
                        // first.
                        map.Reset(Room::kColumns, length);
                        // Row 2 is blocked before the path is laid, while the other enemy cells
                        // are closed only afterwards, so they don't influence the path.
                        if (t.enemyDoor)
                            for (int col = 0; col < Room::kColumns; ++col)
                                map.MarkCustomCells(col, 2, TileType::BLOCKED);
                        const RoomPaths paths =
                            LayRoomPaths(map, plan, entrance, exit, false, draws);
                        if (t.enemyDoor) {
                            // The dogs' rows, closed when the room gets its loot step.
                            for (int r = 1; r <= length - 2; ++r)
                                for (int col = 1; col <= 3; ++col)
                                    if (r != 2 && map.PathMap(col, r) != TileType::BLOCKED)
                                        map.SetMap(col, r, TileType::BLOCKED);
                        }
                        ++laid;
                        const TurnRateWay::Ends ends =
                            TurnRateWay::DoorBands(plan, paths.entrance, exit);
                        // Taken before any piece stands in the room: these are the lanes a piece
                        // must not close.
                        const std::uint64_t lanes = way.EntryLanes(map, ends);
                        // Once a kind has fitted, the flag short-circuits and KindFits is not
                        // called for it again at this length.
                        for (std::size_t k = 0; k < kinds.size(); ++k)
                            fits[k] = fits[k] || KindFits(*kinds[k], map, length, way, ends, lanes);
                    } while (draws.Next());
                }
            }
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (!fits[k])
                    out.push_back(At(file, "kinds (" + kinds[k]->name + ")",
                                     "fits in no room of " + std::to_string(length) +
                                         " rows of template '" + t.name + "'"));
        }
    }
    return laid;
}

}  // namespace

bool KindFits(const FurnitureFile::Kind& kind, const RoomMap& map, int rows, TurnRateWay& way,
              const TurnRateWay::Ends& ends, std::uint64_t lanes) {
    // Tries each piece at each cell, cheapest tests first, and stops at the first success; walking
    // the cat's way again comes last.
    for (const auto& piece : kind.pieces) {
        // Lanes are bits, and all of the given ones must survive. With lanes 0110 and only 0010
        // left once the piece stands there, the cell is refused; extra open lanes do no harm.
        const ObstacleShape shape = ShapeOf(piece);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < Room::kColumns; ++column)
                if (map.PathMap(column, row) != TileType::PATH &&
                    map.Map(column, row) == TileType::NONE &&
                    ObstacleSpawner::TrySpawnAt(shape, {column, row}, rows, rows, map) &&
                    (lanes == 0 ||
                     (way.EntryLanes(map, ends, {{column, row}, shape.size}) & lanes) == lanes))
                    return true;
    }
    return false;
}

std::size_t CheckFurnitureFits(const GameContent& c, Violations& out) {
    const std::string_view file = FurnitureFile::kFile;
    for (std::size_t r = 0; r < c.furniture.rooms.size(); ++r) {
        const auto& catalogue = c.furniture.rooms[r];
        for (std::size_t k = 0; k < catalogue.kinds.size(); ++k) {
            // An unknown kind gives null and is skipped here.
            const FurnitureFile::Kind* kind = c.furniture.FindKind(catalogue.kinds[k]);
            if (kind != nullptr && kind->schemes.empty())
                out.push_back(At(file, Index(Index("rooms", r) + ".kinds", k),
                                 "kind '" + kind->name + "' has no colour scheme"));
        }
    }
    CheckColliders(c, out);
    return CheckFits(c, out);
}

}  // namespace game::content
