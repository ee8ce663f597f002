#pragma once
// What the room programme knows of a room template before a copy of it is spawned: the
// name the object pool builds it by, its kind and whether it has an enemy door. The
// templates themselves are recipes registered with the pool from content data.

#include <string>

#include "world/RoomType.h"

namespace game {

struct RoomTemplate {
    std::string name;
    RoomType type = RoomType::NONE;
    bool hasEnemy = false;
};

}  // namespace game
