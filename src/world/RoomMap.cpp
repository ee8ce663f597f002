/*
 * Lays out the walking route of one room on two parallel grids, one for occupancy and one for the
 * path. After Reset has sized the grids, MarkPredoorAreasAsPath marks the door cells, MarkPaths
 * grows a route upward from row 1, and ConnectExits joins any exit that route missed. IsCorner
 * then reads the path grid to nudge boxes toward the bend they stand in. The search scratch reach_
 * and queue_ is filled by FloodPath and used up by ConnectExit, so the two must run in that order,
 * and even the const ExitReached overwrites it.
 */
#include "world/RoomMap.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

using platform::Vec3;

constexpr float b = RoomMap::boxShift;

// The cells of each corner pattern that must be PATH, as (dx, dy) around the examined cell.
struct Pattern {
    std::array<std::pair<int, int>, 4> path;
    Vec3 vector;
};
// Each pattern needs one cell beside the centre, one above or below it, the diagonal between those
// two and one further diagonal. The vector points at the shared diagonal, and each of the four
// directions has two patterns, one for each choice of the further diagonal.
constexpr std::array<Pattern, 8> kPatterns{{
    {{{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}}}, {-b, -b, 0}},
    {{{{-1, 1}, {0, 1}, {1, 0}, {1, 1}}}, {b, b, 0}},
    {{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}}}, {-b, b, 0}},
    {{{{-1, -1}, {0, -1}, {1, -1}, {1, 0}}}, {b, -b, 0}},
    {{{{-1, -1}, {-1, 0}, {0, -1}, {1, -1}}}, {-b, -b, 0}},
    {{{{0, 1}, {1, -1}, {1, 0}, {1, 1}}}, {b, b, 0}},
    {{{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}}, {-b, b, 0}},
    {{{{0, -1}, {1, -1}, {1, 0}, {1, 1}}}, {b, -b, 0}},
}};

}  // namespace

RoomMap::RoomMap(int x, int y) {
    // The fill has to come first because it would wipe the centre and path cells set after it.
    // Offsets of -1..1 are stored at indices 0..2, so (-1, 0) lands in kernel[0][1].
    for (std::size_t k = 0; k < kPatterns.size(); ++k) {
        KernelVector& kv = kernelVector_[k];
        for (auto& column : kv.kernel)
            column.fill(TileType::ANY);
        kv.kernel[1][1] = TileType::NONE;
        for (const auto& [dx, dy] : kPatterns[k].path)
            kv.kernel[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)] =
                TileType::PATH;
        kv.vector = kPatterns[k].vector;
    }
    Reset(x, y);
}

// Negative sizes count as zero. The corner patterns stay as the constructor built them.
void RoomMap::Reset(int x, int y) {
    columns_ = x > 0 ? x : 0;
    rows_ = y > 0 ? y : 0;
    const auto cells = static_cast<std::size_t>(columns_ * rows_);
    map_.assign(cells, TileType::NONE);
    path_.assign(cells, TileType::NONE);
}

void RoomMap::Reserve(int x, int y) {
    const auto cells = static_cast<std::size_t>(std::max(0, x) * std::max(0, y));
    map_.reserve(cells);
    path_.reserve(cells);
    reach_.reserve(cells);
    queue_.reserve(cells);
}

TileType RoomMap::Map(int column, int row) const {
    return Inside(column, row) ? map_[static_cast<std::size_t>(Index(column, row))]
                               : TileType::NONE;
}

TileType RoomMap::PathMap(int column, int row) const {
    return Inside(column, row) ? path_[static_cast<std::size_t>(Index(column, row))]
                               : TileType::NONE;
}

void RoomMap::SetMap(int column, int row, TileType t) {
    if (Inside(column, row))
        map_[static_cast<std::size_t>(Index(column, row))] = t;
}

void RoomMap::SetPathMap(int column, int row, TileType t) {
    if (Inside(column, row))
        path_[static_cast<std::size_t>(Index(column, row))] = t;
}

void RoomMap::MarkCustomCells(int j, int i, TileType tileType) {
    SetMap(j, i, tileType);
    SetPathMap(j, i, tileType);
}

// Table order decides when several patterns match. If the whole left column and the cells above
// and below are PATH, the first and seventh entries both fit and the first wins, giving (-b, -b).
// Neighbours outside the grid read as NONE, so they can't stand in for a required PATH cell.
Vec3 RoomMap::IsCorner(int x, int y) const {
    for (const KernelVector& kv : kernelVector_) {
        bool match = true;
        for (int r = 0; r < 3 && match; ++r) {
            for (int c = 0; c < 3 && match; ++c) {
                const TileType want =
                    kv.kernel[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (want != TileType::ANY && PathMap(x + r - 1, y + c - 1) != want)
                    match = false;
            }
        }
        if (match)
            return kv.vector;
    }
    return Vec3::Zero();
}

// Callers loop over lPos <= d < lPos + width. With -1 for both position and width that range is
// empty, so an unknown door marks nothing and needs no check of its own.
int RoomMap::DoorLeftPos(std::span<const DoorSlot> doors, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < doors.size()
               ? doors[static_cast<std::size_t>(id)].lPos
               : -1;
}

int RoomMap::DoorWidth(std::span<const DoorSlot> doors, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < doors.size()
               ? doors[static_cast<std::size_t>(id)].width
               : -1;
}

int RoomMap::NormaliseEntrance(const RoomPlan& plan, int entranceId) {
    switch (entranceId) {
        case DoorId::ForkWide:
        case DoorId::ForkNarrow:
            // Equal x positions fall to ForkRightExit here, while MarkPredoorAreasAsPath treats
            // them as neither branch.
            return plan.parentX < plan.x ? DoorId::ForkLeftExit : DoorId::ForkRightExit;
        case DoorId::TurnLeft:
            return DoorId::ForkRightExit;
        case DoorId::TurnRight:
            return DoorId::ForkLeftExit;
        default:
            return entranceId;
    }
}

int RoomMap::MarkPredoorAreasAsPath(const RoomPlan& plan, int entranceId,
                                    std::span<const int> exitPos, bool forked) {
    const int last = rows_ - 1;
    // Tests the id as passed in, because normalising turns ForkWide into one of the branch ids.
    if (entranceId == DoorId::ForkWide)
        SetMap(2, 0, TileType::AREA);
    const int e = NormaliseEntrance(plan, entranceId);
    if (exitPos.size() > 1) {
        // Reserved in the occupancy grid only, and before the door loop, so a door covering column
        // 0 or 4 still replaces the mark with PATH.
        SetMap(0, last, TileType::AREA);
        SetMap(4, last, TileType::AREA);
    }
    const bool rightBranch = plan.parentX < plan.x;  // the parent lies to the left
    const bool leftBranch = plan.parentX > plan.x;
    // The entrance is marked inside the exit loop: with no exits it gets no marks either, and with
    // two exits the same cells are just written again.
    for (const int exitId : exitPos) {
        for (int d = 0; d < columns_; ++d) {
            if (plan.hasParent) {
                const int l = DoorLeftPos(plan.parentDoors, e);
                const int w = DoorWidth(plan.parentDoors, e);
                if (l <= d && d < l + w) {
                    MarkCustomCells(d, 0, TileType::PATH);
                    if (forked && ((d >= 2 && leftBranch) || (d <= 2 && rightBranch)))
                        MarkCustomCells(d, 1, TileType::PATH);
                }
                // Closes the columns touching the doorway on the branch's own side. For a right
                // branch with lPos 0 and width 1, column 0 is PATH and column 1 BLOCKED in rows 0
                // and 1; with width 2, column 2 fails d <= 1 and stays open.
                if (forked && (d == l - 1 || d == l + w) &&
                    ((d >= 3 && leftBranch) || (d <= 1 && rightBranch))) {
                    MarkCustomCells(d, 0, TileType::BLOCKED);
                    MarkCustomCells(d, 1, TileType::BLOCKED);
                }
            } else {
                // Without a parent the entrance comes from the room's own wall, and row 1 is
                // opened one column wider on both sides: lPos 2 and width 1 give columns 1 to 3.
                const int l = DoorLeftPos(plan.doors, e);
                const int w = DoorWidth(plan.doors, e);
                if (l - 1 <= d && d <= l + w)
                    MarkCustomCells(d, 1, TileType::PATH);
            }
            const int l = DoorLeftPos(plan.doors, exitId);
            const int w = DoorWidth(plan.doors, exitId);
            if (l <= d && d < l + w)
                MarkCustomCells(d, last, TileType::PATH);
        }
    }
    return e;
}

// Needs PATH cells in row 1 beforehand. MarkPredoorAreasAsPath puts them there only for a forked
// entrance or a parentless room, so otherwise the caller must. Each row is derived from the one
// below. From (1, 1) toward exit column 3 the marks are (1, 2), (2, 2), then (2, 3), (3, 3), then
// straight up column 3.
void RoomMap::MarkPaths(std::span<const int> exitMids) {
    const int length = rows_;
    const bool single = exitMids.size() == 1;
    auto mark = [this](int c, int r) { MarkCustomCells(c, r, TileType::PATH); };
    // The finishing rule: next to the exit area, step straight up into it and stop.
    auto finishes = [&](int i, int source) {
        // Relies on the exit door's cells being marked in the last row already. Limited to a
        // single exit because the callers return from the whole method, which would drop a second
        // exit.
        return i == length - 2 && IsPath(source, length - 1) && single;
    };
    for (const int e : exitMids) {
        for (int i = 2; i < length; ++i) {
            for (int c = 1; c <= 3; ++c) {
                if (c == e) {
                    if (IsPath(c, i - 1)) {
                        mark(c, i);
                    } else if (IsPath(c - 1, i - 1)) {
                        if (finishes(i, c - 1)) {
                            mark(c - 1, i);
                            return;
                        }
                        // A sideways step marks two cells in the row, the one above the old column
                        // and the new column, so that the route stays joined by sides and not just
                        // by corners.
                        mark(c - 1, i);
                        mark(c, i);
                    } else if (IsPath(c + 1, i - 1)) {
                        if (finishes(i, c + 1)) {
                            mark(c + 1, i);
                            return;
                        }
                        mark(c + 1, i);
                        mark(c, i);
                    }
                } else if (c < e) {
                    // Sidesteps only from the edge of the path: the cell below must not be PATH
                    // already, and the next cell toward the exit must not be PATH in this row,
                    // which an earlier exit's route may have made it.
                    if (IsPath(c - 1, i - 1) && !IsPath(c, i - 1) && !IsPath(c + 1, i)) {
                        if (finishes(i, c - 1)) {
                            mark(c - 1, i);
                            return;
                        }
                        mark(c - 1, i);
                        mark(c, i);
                    }
                } else {
                    if (IsPath(c + 1, i - 1) && !IsPath(c, i - 1) && !IsPath(c - 1, i)) {
                        if (finishes(i, c + 1)) {
                            mark(c + 1, i);
                            return;
                        }
                        mark(c + 1, i);
                        mark(c, i);
                    }
                }
            }
        }
    }
}

bool RoomMap::Passable(const RoomPlan& plan, int column, int row) const {
    // Row 0 is refused so that a connector can't run along the entrance row.
    if (!Inside(column, row) || row < 1)
        return false;
    const TileType t = PathMap(column, row);
    if (t == TileType::BLOCKED)
        return plan.hasEnemy && row == 2;  // the cat crosses the dog's lane
    return t != TileType::AREA;
}

// Entries of queue_ are never removed, only passed by head, so afterwards it lists every cell
// joined to the entrance. If the entrance cell isn't PATH, it stays empty and ConnectExit gives up
// at once.
void RoomMap::FloodPath(int entranceColumn) const {
    reach_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
    queue_.clear();
    if (!IsPath(entranceColumn, 1))
        return;
    reach_[static_cast<std::size_t>(Index(entranceColumn, 1))] = 0;
    queue_.push_back(Index(entranceColumn, 1));
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int cell = queue_[head];
        const int c = cell % columns_, r = cell / columns_;
        constexpr std::array<std::pair<int, int>, 4> kSteps{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
        for (const auto& [dc, dr] : kSteps) {
            const int nc = c + dc, nr = r + dr;
            if (!IsPath(nc, nr))
                continue;
            auto& seen = reach_[static_cast<std::size_t>(Index(nc, nr))];
            if (seen >= 0)
                continue;
            seen = 0;
            queue_.push_back(Index(nc, nr));
        }
    }
}

bool RoomMap::ExitReached(const RoomPlan& plan, int entranceColumn, int exitId) const {
    if (rows_ < 1)
        return false;
    FloodPath(entranceColumn);
    const int l = DoorLeftPos(plan.doors, exitId), w = DoorWidth(plan.doors, exitId);
    for (int d = l; d < l + w; ++d) {
        if (Inside(d, rows_ - 1) && reach_[static_cast<std::size_t>(Index(d, rows_ - 1))] >= 0)
            return true;
    }
    return false;
}

bool RoomMap::ConnectExit(const RoomPlan& plan, int exitId) {
    // Breadth first from every cell joined to the entrance (reach_ holds them, marked 0),
    // through passable cells; reach_ then holds for each cell the cell it was reached from
    // plus one. The first exit cell found ends the shortest connector.
    const int l = DoorLeftPos(plan.doors, exitId), w = DoorWidth(plan.doors, exitId);
    const int last = rows_ - 1;
    auto isTarget = [&](int c, int r) { return r == last && c >= l && c < l + w; };
    if (queue_.empty())
        return false;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int cell = queue_[head];
        const int c = cell % columns_, r = cell / columns_;
        constexpr std::array<std::pair<int, int>, 4> kSteps{{{0, 1}, {-1, 0}, {1, 0}, {0, -1}}};
        for (const auto& [dc, dr] : kSteps) {
            const int nc = c + dc, nr = r + dr;
            if (!Inside(nc, nr) || reach_[static_cast<std::size_t>(Index(nc, nr))] >= 0)
                continue;
            // The exit cell is accepted before the passability test, so its own code can't keep
            // the connector out.
            if (!isTarget(nc, nr) && !Passable(plan, nc, nr))
                continue;
            // Adding one keeps cell 0 as a predecessor apart from the 0 that marks the starting
            // cells. With five columns, a cell reached from (2, 3), index 17, stores 18.
            reach_[static_cast<std::size_t>(Index(nc, nr))] = cell + 1;
            if (isTarget(nc, nr)) {
                // Walks back from the exit and stops at the first cell holding 0, which is already
                // on the entrance's path.
                for (int at = Index(nc, nr); reach_[static_cast<std::size_t>(at)] > 0;
                     at = reach_[static_cast<std::size_t>(at)] - 1)
                    MarkCustomCells(at % columns_, at / columns_, TileType::PATH);
                return true;
            }
            queue_.push_back(Index(nc, nr));
        }
    }
    return false;
}

bool RoomMap::ConnectExits(const RoomPlan& plan, int entranceColumn, std::span<const int> exitIds) {
    bool all = true;
    for (const int exitId : exitIds) {
        // Floods again for each exit, so a connector just added for one exit can serve as a
        // starting point for the next.
        if (ExitReached(plan, entranceColumn, exitId))
            continue;
        // ExitReached left the entrance's path cells in reach_ and queue_.
        if (!ConnectExit(plan, exitId))
            all = false;
    }
    return all;
}

}  // namespace game
