#pragma once
// Proves what the furniture of the content relies on, beyond the ranges the file's reading
// checks:
//
//  - every room kind a template uses has a catalogue, and every kind of a catalogue has a
//    colour scheme (the spawner skips one without);
//  - every collider stays inside its footprint, so no piece reaches into a path cell, and
//    the cat's circles fit a path one cell wide (the health circle's radius below half a
//    cell: a cat in the middle of a path cell grazes nothing beside it);
//  - every kind of a room kind's catalogue can stand in the rooms of that kind: for every
//    template, every length it draws, every exit and every entrance in line, and every
//    column the walking path can take, some cell off the path takes one of its pieces (in
//    enemy rooms with the dogs' cells closed). A kind that fits in no room of some length
//    is reported, since those rooms could never show it.
//
// Each violation is one line "<file>: <field>: <what>". Returns the number of layouts laid.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/content/FurnitureFile.h"
#include "world/RoomMap.h"
#include "world/TurnRateWay.h"

namespace game::content {

class GameContent;

// Whether some piece of the kind (in its first scheme: every scheme has the same pieces)
// stands somewhere on a laid grid of `rows` rows, as the spawner may put it, and keeps the
// cat's way from every entrance lane of `lanes` (none to keep when 0).
bool KindFits(const FurnitureFile::Kind& kind, const RoomMap& map, int rows, TurnRateWay& way,
              const TurnRateWay::Ends& ends, std::uint64_t lanes);

std::size_t CheckFurnitureFits(const GameContent& content, std::vector<std::string>& violations);

}  // namespace game::content
