#pragma once
// What fills a room once its walking path is marked: pickups along the path, furniture off
// it, filler boxes in the free cells. The obstacle spawner implements it; a room template
// without one stays empty.

namespace platform {
class Transform;
}

namespace game {

class Room;
class RoomMap;
class LootSequence;

class IRoomFiller {
public:
    virtual ~IRoomFiller() = default;
    virtual void FillNextRoom(Room& room, platform::Transform& parent, float step,
                              RoomMap& tilesMatrix, LootSequence& lootSequence, bool forked) = 0;
};

}  // namespace game
