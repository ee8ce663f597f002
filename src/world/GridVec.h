#pragma once
// A cell or a size on a room's grid: x columns, y rows.

namespace game {

struct GridVec {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridVec&, const GridVec&) = default;
};

}  // namespace game
