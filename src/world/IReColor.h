#pragma once
// The palette recolouring of a room's sprites, run when the room is laid out.

namespace game {

class IReColor {
public:
    virtual ~IReColor() = default;
    virtual void ReColorChildren() = 0;
};

}  // namespace game
