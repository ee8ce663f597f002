#pragma once
// The fog of a room, as the room asks it to recolour once it is laid out.

namespace game {

class IFogOfWar {
public:
    virtual ~IFogOfWar() = default;
    virtual void RunFogCalc() = 0;
};

}  // namespace game
