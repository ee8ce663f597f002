#pragma once
// The object pool recipes of the rooms and wall decorations, built from the content.
//
// A room copy: the room's frame (its first stretchable sprite, which gives its bounds and
// depth), the floor, the side walls, an optional carpet, the area in front of the entrance
// (tagged "predoor"), the dog's door of an enemy room, and the top wall with its wallpaper,
// its two corner joints, the posts of its forks and turns and its ten door slots (each with
// a trigger tagged "Door" over its columns). Sizes come from the content, pictures from the
// sprite library by name. The room scrolls with the world and goes back to the pool below
// the view.

#include <cstdint>
#include <memory>

#include "platform/object/Component.h"

namespace platform {
class ObjectPool;
}

namespace game::content {
class GameContent;
}

namespace game::scene {

// What the runner and tests count about the rooms of a scene.
struct RunTally {
    std::uint64_t roomsSpawned = 0;
};

// Counts the spawns of its room into the tally.
class RoomSpawnCounter : public platform::Component {
public:
    std::shared_ptr<RunTally> tally;

protected:
    void OnSpawn() override {
        if (tally)
            ++tally->roomsSpawned;
    }
};

// Registers one pool template per room template and per decoration of the content. The
// content must outlive the pool's use of the recipes.
void RegisterRoomTemplates(platform::ObjectPool& pool, const content::GameContent& content,
                           std::shared_ptr<RunTally> tally);

}  // namespace game::scene
