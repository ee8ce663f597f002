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
#include <string>
#include <vector>

namespace game::content {

class GameContent;

std::size_t CheckFurnitureFits(const GameContent& content, std::vector<std::string>& violations);

}  // namespace game::content
