#pragma once

#include <cstdint>

namespace game {

// The cat's steering; it multiplies the sideways movement directly.
enum class CatDirection : std::int32_t {
    LEFT = -1,
    STRAIGHT = 0,
    RIGHT = 1,
};

// The values of the animator parameter "state".
enum class CatState : std::int32_t {
    IDLE = 0,
    RUNNING = 1,
    HIT = 2,
};

}  // namespace game
