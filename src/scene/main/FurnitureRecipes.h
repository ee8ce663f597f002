#pragma once
// The object pool recipes of the furniture, the filler boxes and the debug path marker,
// built from the furniture file, and the obstacle spawner every room copy carries.
//
// A piece of furniture: the root with its Obstacle (footprint, placement rule, columns),
// a picture that is the part that shakes, and a child tagged "Obstacle" with the outer
// trigger collider, to which the obstacle adds its core when created. A filler box is
// built the same way under its own name.

#include <cstddef>

namespace platform {
class GameObject;
class ObjectPool;
}  // namespace platform

namespace game {
class Room;
}

namespace game::content {
class GameContent;
}

namespace game::scene {

// Copies of each furniture template built up front: as many as the rooms alive at once (up
// to four and the one coming into view) can hold of one (one piece of a kind per room).
constexpr std::size_t kPrewarmedFurniture = 4;
constexpr std::size_t kPrewarmedFillerBoxes = 12;

// One template per piece and colour scheme, per filler box, and the path marker. The
// content must outlive the pool's use of the recipes.
void RegisterFurnitureTemplates(platform::ObjectPool& pool, const content::GameContent& content);

// Gives a room copy its spawner: the five column anchors, the 1 x 1 footprint of filler
// boxes, the path marker and the footprints of its catalogue; and, unless the room's
// template lists furniture of its own, the catalogue of its room type.
void AddObstacleSpawner(platform::GameObject& roomObject, Room& room,
                        const content::GameContent& content);

// Builds the copies a run needs and uses each once (see the rooms' warm-up).
void WarmFurniture(platform::ObjectPool& pool, const content::GameContent& content);

}  // namespace game::scene
