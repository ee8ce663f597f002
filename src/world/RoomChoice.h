#pragma once
// One step of the room programme: the template of the next room, the width and kind of the
// exit door it must get, and the loot programme that fills it. A used-up programme gives
// (none, -1, SINGLE, none).

#include "world/DoorType.h"

namespace game {

struct RoomTemplate;
class LootSequence;

struct RoomChoice {
    const RoomTemplate* room = nullptr;
    int doorWidth = -1;
    DoorType doorType = DoorType::SINGLE;
    LootSequence* loot = nullptr;

    bool UsedUp() const { return room == nullptr; }
};

}  // namespace game
