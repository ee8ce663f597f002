#pragma once
// The fog of a room, as the room asks it to recolour once it is laid out and to take in
// what was spawned into it.

namespace game {

class IFogOfWar {
public:
    virtual ~IFogOfWar() = default;
    virtual void RunFogCalc() = 0;
    // Collects the room's sprites again (after furniture and pickups were spawned into it).
    virtual void UpdateChildrenList() = 0;
};

}  // namespace game
