#pragma once
// An authored list of room steps. Every room spawned in the chain takes the next step; the
// controller resets a used-up sequence (or moves on to its next block) and asks again. A
// fork takes two steps, left branch first.
//
// Picking a step's room: among several candidates a random one of another kind than the
// previous room; a single candidate (or no previous room) gives the first candidate; no
// candidate gives a random default of another kind. Choosing a room with an enemy door
// advances the crossing counter (1, 2, 3, 2, 3, ...). Data that leaves nothing to choose
// (every candidate of the previous room's kind) falls back to the first candidate, which the
// content checker proves never happens with our data.

#include <memory>
#include <optional>
#include <vector>

#include "world/RoomChoice.h"
#include "world/RoomType.h"
#include "world/RoomsOptions.h"

namespace game {

class RoomsAndDoorsSequence {
public:
    std::shared_ptr<LootSequence> defaultLootSequence;
    std::vector<const RoomTemplate*> defaultRoomPrefabs;
    std::vector<RoomsOptions> roomsOptions;

    // Before the first step.
    void Reset() { iterator = -1; }
    // Puts every loot programme the sequence uses (its default and each step's) back at its
    // start; a run's loot must not depend on the run before it.
    void ResetLootSequences();

    // Advances one step and returns its choice, or the used-up choice after the last step.
    // previous is the kind of the room that spawns the new one (none for a run's first).
    RoomChoice NextRoom(std::optional<RoomType> previous);

    // The step the sequence stands on, -1 before the first.
    int Position() const { return iterator; }

private:
    RoomChoice GetCurrent(std::optional<RoomType> previous);

    int iterator = -1;
};

}  // namespace game
