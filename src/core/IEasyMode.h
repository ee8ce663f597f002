#pragma once
// What the run asks of the tutorial on the controller's object: whether the easy mode is
// on. Easy runs never set the high score and the game-over screen says so. Without such a
// component on the controller's object the run is a normal one.

namespace game {

class IEasyMode {
public:
    virtual ~IEasyMode() = default;
    virtual bool EasyMode() const = 0;
};

}  // namespace game
