#pragma once
// The player's cat: steering, movement and its run state. Its behaviour comes with the cat;
// the type is here because the registry of enabled cats (data/PlayersDB) holds it.

#include "platform/object/Component.h"

namespace game {

class CatController : public platform::Component {};

}  // namespace game
