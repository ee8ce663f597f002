#pragma once
// What the run asks of the tutorial on the controller's object: whether the easy mode is
// on. Easy runs never set the high score and the game-over screen says so. Without such a
// component on the controller's object the run is a normal one.

namespace game {

class IEasyMode {
public:
    virtual ~IEasyMode() = default;
    virtual bool EasyMode() const = 0;
    // The speed factor of the selected mode, put into the controller's GameModeSpeed when a
    // run starts (a component that keeps no speed of its own runs at full speed).
    virtual float ModeSpeed() const { return 1.0f; }
};

}  // namespace game
