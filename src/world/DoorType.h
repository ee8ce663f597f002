#pragma once
// The kind of exit a room programme asks for: one door, a fork into two rooms side by
// side, or a turn into a room shifted sideways.

#include <cstdint>

namespace game {

enum class DoorType : std::int32_t {
    SINGLE = 0,
    DOUBLE = 1,
    TURN = 2,
};

}  // namespace game
