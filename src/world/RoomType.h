#pragma once
// Room kinds. Two consecutive rooms are always of different kinds; the *_E kinds are the
// ones with an enemy door (crossing dogs).

#include <cstdint>

namespace game {

enum class RoomType : std::int32_t {
    NONE = 0,
    KITCHEN = 1,
    BEDROOM = 2,
    MAIN = 3,
    KITCHEN_E = 4,
    BEDROOM_E = 5,
    MAIN_E = 6,
};

}  // namespace game
