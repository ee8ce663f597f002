#pragma once
// A cyclic programme of pickups for the rooms that use it, with special boxes woven in and a
// separate stream of filler boxes. The spawner asks it for one item per room.
//
// Box mode (a health box and bonus boxes are set): the two rooms of a fork pair get the same
// step and see the same box count; counting the box steps from -1, the 5th, 13th, 21st...
// bring the health box and the 9th, 17th, 25th... a bonus box. Plain mode (either is missing)
// simply cycles through the steps. Items and templates are object pool template names; an
// empty name means nothing.
//
// State lasts between rooms and between runs; Reset() puts the programme back at its start
// (the fork-pair flag included, so an abandoned fork cannot swap the roles of the next pair).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/LootOptions.h"

namespace game {

class IntValue;

// What a room gets: a template name (empty: nothing) and how many.
struct LootItem {
    std::string_view prefab;
    int amount = 0;

    bool IsNone() const { return prefab.empty() || amount == 0; }
};

class LootSequence {
public:
    std::vector<LootOptions> items;
    std::string KolbasaKorobPrefab;
    std::string FillKorobPrefab;
    std::vector<std::string> BoostKorobPrefabs;
    float kolbasaKooldown = 0.0f;
    std::shared_ptr<IntValue> fillBoxes;
    bool incrementFillBoxes = false;

    // One room's item; forked is the room's forked flag. Empty steps or programmes give
    // nothing (and still advance).
    LootItem NextItem(bool forked);
    // One room's filler boxes: adds one to the count first when incrementing is set.
    LootItem GetNextFillItem();
    // Back to the start of the programme; the fill count goes back to 0.
    void Reset();
    // Scene hook: health pickups may (not) be placed.
    void On9To8HPEvent(bool allow) { allowKolbasaSpawn = allow; }

    float KolbasaCooldown() const { return kolbasaKooldown; }
    int Counter() const { return counter; }
    int KorobCounter() const { return korobCounter; }
    bool AllowKolbasaSpawn() const { return allowKolbasaSpawn; }
    bool ForkVisited() const { return forkVisited; }
    bool BoxMode() const { return !KolbasaKorobPrefab.empty() && !BoostKorobPrefabs.empty(); }

private:
    static std::string_view RandomEntry(const std::vector<std::string>& names);

    int counter = 0;
    int korobCounter = -1;
    bool forkVisited = false;
    bool allowKolbasaSpawn = true;
};

}  // namespace game
