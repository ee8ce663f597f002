#pragma once
// Where a piece of furniture may stand in its room.

#include <cstdint>

namespace game {

enum class Snap : std::int32_t {
    NONE = 0,    // anywhere
    TOP = 1,     // reaching the room's last row
    BOTTOM = 2,  // with its bottom row in the room's first row
    CENTER = 3,  // touching no side: not columns 0 and 4, not the first and last rows
};

}  // namespace game
