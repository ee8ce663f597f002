#pragma once
// What a cell of a room's grids holds.

#include <cstdint>

namespace game {

enum class TileType : std::int32_t {
    NONE = 0,      // free
    PATH = 1,      // on the walking path
    OBSTACLE = 2,  // covered by furniture or a box
    AREA = 3,      // kept free: margin around furniture, or reserved in front of a double door
    DECOR = 4,     // below a wall decoration
    BLOCKED = 5,   // closed to placement (the dog's lane, pickups, the sides of a forked entrance)
    ANY = 6,       // corner patterns only: matches every code
};

}  // namespace game
