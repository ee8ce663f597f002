#pragma once
// One step of a room sequence: the candidates for the room, the exit it must get and its
// loot programme (the sequence's default one when absent).

#include <memory>
#include <string>
#include <vector>

#include "world/DoorType.h"

namespace game {

struct RoomTemplate;
class LootSequence;

struct RoomsOptions {
    std::string comment;  // the designer's note
    int doorWidth = 1;
    std::shared_ptr<LootSequence> lootSeq;
    std::vector<const RoomTemplate*> roomPrefabs;
    DoorType doorType = DoorType::SINGLE;
};

}  // namespace game
