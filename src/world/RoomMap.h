#pragma once
// The two grids of tile codes over a room's cells: `map` (occupancy, where furniture may
// stand) and `pathMap` (the planned walking path and the lanes), x columns by y rows,
// addressed (column, row) with row 0 at the entrance (bottom) and the last row at the exit.
// The room marks the cells in front of its doors and a walking path from the entrance to
// each exit; the spawner then places furniture off the path and boxes in its corners.
//
// Marking works on a RoomPlan, the few facts of the room it needs (its doors, its parent's
// doors and both x positions), so it can be run without a scene (tests, the content
// checker). Cells outside the grid are never written; reading one gives NONE.
// Reusing a map (Reset) keeps its storage: marking allocates nothing once a map has seen
// the largest room.

#include <array>
#include <span>
#include <vector>

#include "platform/math/Vec3.h"
#include "world/DoorSlot.h"
#include "world/TileType.h"

namespace game {

// One corner pattern: kernel[r][c] describes cell (x + r - 1, y + c - 1) around the examined
// cell (the first index runs over columns, the second over rows); vector is the nudge a box
// placed there gets toward the path.
struct KernelVector {
    std::array<std::array<TileType, 3>, 3> kernel{};
    platform::Vec3 vector{};
};

// What marking needs to know of a room.
struct RoomPlan {
    std::span<const DoorSlot> doors;        // the room's own wall, indexed by door id
    std::span<const DoorSlot> parentDoors;  // the parent's wall; empty without a parent
    bool hasParent = false;
    float x = 0.0f;
    float parentX = 0.0f;
    bool hasEnemy = false;  // row 2 is the dog's lane, which the path crosses
    // The parent's exit door id as it opened (a fork or a turn before normalising), and the
    // cell size: with both x positions they place the parent's door in this room's columns.
    int parentExit = DoorId::None;
    float tileSize = 0.3f;
};

class RoomMap {
public:
    // Box nudge toward the path in a corner, world units.
    static constexpr float boxShift = 0.035f;

    RoomMap() : RoomMap(0, 0) {}
    // Both grids x columns by y rows, every cell NONE; builds the eight corner patterns.
    RoomMap(int x, int y);

    // Back to x by y NONE cells, reusing the storage.
    void Reset(int x, int y);
    // Makes room for grids of up to x by y cells, so later resets and searches of rooms up to
    // that size allocate nothing.
    void Reserve(int x, int y);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Inside(int column, int row) const {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }

    TileType Map(int column, int row) const;
    TileType PathMap(int column, int row) const;
    void SetMap(int column, int row, TileType t);
    void SetPathMap(int column, int row, TileType t);
    // Sets the cell in both grids.
    void MarkCustomCells(int j, int i, TileType tileType);

    // The nudge of the first corner pattern that matches pathMap around (x, y) (the cell
    // itself NONE, the pattern's cells PATH), or the zero vector.
    platform::Vec3 IsCorner(int x, int y) const;
    const std::array<KernelVector, 8>& Kernels() const { return kernelVector_; }

    // lPos and width of a door slot, -1 for a negative or unknown id.
    static int DoorLeftPos(std::span<const DoorSlot> doors, int id);
    static int DoorWidth(std::span<const DoorSlot> doors, int id);
    // The entrance slot whose columns the room's row 0 uses: a fork's branches enter through
    // the columns of slot 0 (the right branch) or 5 (the left one), a turn to the left
    // through 5 and a turn to the right through 0. Other ids are returned as they are.
    static int NormaliseEntrance(const RoomPlan& plan, int entranceId);

    // Marks the rows in front of the entrance (row 0, and row 1 of a forked entrance or of
    // a room without parent) and of each exit door (the last row), and closes the cells
    // beside a forked entrance. A fork's outer last-row cells become AREA in `map`.
    // Returns the normalised entrance id.
    int MarkPredoorAreasAsPath(const RoomPlan& plan, int entranceId, std::span<const int> exitPos,
                               bool forked);

    // Grows the walking path from row 1 toward each exit column, at most one column per row,
    // straight up once in the exit column. Only columns 1..3 are examined, so a path may stop
    // short of an exit in column 0 or 4 (ConnectExits mends that). Rooms of fewer than
    // three rows get nothing.
    void MarkPaths(std::span<const int> exitMids);

    // Whether the path cells joined to the entrance cell (entranceColumn, 1) reach a cell of
    // the exit door's columns in the last row.
    bool ExitReached(const RoomPlan& plan, int entranceColumn, int exitId) const;
    // For each exit the path does not reach, adds the shortest chain of side-touching cells
    // (through neither blocked cells, except the dog's lane, nor reserved ones) from the
    // path to the exit door, marked PATH in both grids. A room whose path already reaches
    // every exit is left exactly as it was. Returns false when an exit cannot be reached at
    // all (then nothing is added for it).
    bool ConnectExits(const RoomPlan& plan, int entranceColumn, std::span<const int> exitIds);

private:
    int Index(int column, int row) const { return row * columns_ + column; }
    bool IsPath(int column, int row) const { return PathMap(column, row) == TileType::PATH; }
    bool Passable(const RoomPlan& plan, int column, int row) const;
    // Flood from the entrance cell over PATH cells into reach_.
    void FloodPath(int entranceColumn) const;
    bool ConnectExit(const RoomPlan& plan, int exitId);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<TileType> map_;
    std::vector<TileType> path_;
    std::array<KernelVector, 8> kernelVector_{};
    // Scratch of the connectivity search, reused.
    mutable std::vector<int> reach_;
    mutable std::vector<int> queue_;
};

}  // namespace game
