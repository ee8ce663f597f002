#pragma once
// The game's content with its hazards and pickups taken out: no furniture, no dog's door
// (so no crossing), no loot in any programme. What is left is the run of doors and walls
// that tests about steering, the chain of rooms and the camera play to their end with a
// player that steers for the doors alone.

#include "scene/content/FurnitureFile.h"
#include "scene/content/LootFile.h"
#include "scene/content/RoomTemplatesFile.h"

namespace game::testing {

inline void StripHazards(content::FurnitureFile& furniture, content::RoomTemplatesFile& rooms,
                         content::LootFile& loot) {
    furniture.rooms.clear();
    for (auto& t : rooms.templates)
        t.enemyDoor = false;
    for (auto& s : loot.sequences) {
        s.items.clear();
        s.KolbasaKorobPrefab.clear();
        s.FillKorobPrefab.clear();
        s.BoostKorobPrefabs.clear();
        s.fillBoxes.clear();
    }
}

}  // namespace game::testing
