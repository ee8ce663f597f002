/*
 * Walks a list of room steps with one cursor: NextRoom moves it forward, then GetCurrent turns the
 * step it stands on into a choice of room, door and loot. The cursor starts at -1 and parks at the
 * list's size once the steps run out, so further calls keep giving the empty choice until Reset.
 * Choosing a room can also move the crossing counter, which lives outside the sequence.
 */
#include "world/RoomsAndDoorsSequence.h"

#include <algorithm>

#include "cat/EnemyCrossing.h"
#include "platform/random/Random.h"
#include "world/LootSequence.h"
#include "world/RoomTemplate.h"

namespace game {
namespace {

// A uniformly random candidate whose kind differs from `previous` (any candidate without
// one), or null when there is none. Counts instead of building a list: rooms spawn often.
const RoomTemplate* RandomOtherKind(const std::vector<const RoomTemplate*>& candidates,
                                    std::optional<RoomType> previous) {
    auto fits = [&](const RoomTemplate* t) {
        return t != nullptr && (!previous || t->type != *previous);
    };
    const auto count = std::count_if(candidates.begin(), candidates.end(), fits);
    if (count == 0)
        return nullptr;
    // The draw counts fitting candidates only, since a misfit does not lower pick: with two fits
    // and pick 1, the first fit lowers it to 0 and the second is returned.
    int pick = platform::Random::Global().Range(0, static_cast<int>(count));
    for (const RoomTemplate* t : candidates) {
        if (fits(t) && pick-- == 0)
            return t;
    }
    return nullptr;
}

}  // namespace

RoomChoice RoomsAndDoorsSequence::NextRoom(std::optional<RoomType> previous) {
    ++iterator;
    if (iterator >= static_cast<int>(roomsOptions.size())) {
        iterator = static_cast<int>(roomsOptions.size());
        return {};
    }
    return GetCurrent(previous);
}

RoomChoice RoomsAndDoorsSequence::GetCurrent(std::optional<RoomType> previous) {
    // Relies on NextRoom having put the cursor between 0 and size - 1.
    const RoomsOptions& step = roomsOptions[static_cast<std::size_t>(iterator)];
    const RoomTemplate* room = nullptr;
    if (step.roomPrefabs.size() > 1 && previous) {
        room = RandomOtherKind(step.roomPrefabs, previous);
        if (room == nullptr)
            room = step.roomPrefabs.front();  // all of the previous kind: data error
    } else if (!step.roomPrefabs.empty()) {
        room = step.roomPrefabs.front();
    } else {
        room = RandomOtherKind(defaultRoomPrefabs, previous);
        if (room == nullptr && !defaultRoomPrefabs.empty())
            room = defaultRoomPrefabs.front();  // data error, as above
    }
    if (room != nullptr && room->hasEnemy) {
        // The counter moves when the room is chosen, so asking for a step has a side effect.
        EnemyCrossing::enemyCount =
            EnemyCrossing::enemyCount < 3 ? std::min(3, EnemyCrossing::enemyCount + 1) : 2;
    }
    // Stays null when neither the step nor the sequence has a loot programme.
    LootSequence* loot = step.lootSeq ? step.lootSeq.get() : defaultLootSequence.get();
    return {room, step.doorWidth, step.doorType, loot};
}

void RoomsAndDoorsSequence::ResetLootSequences() {
    if (defaultLootSequence)
        defaultLootSequence->Reset();
    for (const RoomsOptions& step : roomsOptions) {
        if (step.lootSeq)
            step.lootSeq->Reset();
    }
}

}  // namespace game
