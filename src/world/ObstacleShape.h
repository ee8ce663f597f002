#pragma once
// The footprint of a piece of furniture or a box on a room's grid: its size in cells, where
// it may stand (the placement rule and the columns its left column may take) and, computed
// once on first use, the footprint with a margin of one cell on every side (offsets from
// the footprint's bottom-left cell). The spawner decides where an object fits from this
// alone, before anything is spawned.

#include <vector>

#include "world/GridVec.h"
#include "world/Snap.h"

namespace game {

class ObstacleShape {
public:
    GridVec size{1, 1};
    Snap snap = Snap::NONE;
    std::vector<int> positions;

    // Every offset (dx, dy) with dx in -1..size.x and dy in -1..size.y. Filled on the first
    // call and kept; change size only before that.
    const std::vector<GridVec>& Area() const;

private:
    mutable std::vector<GridVec> area_;
};

}  // namespace game
