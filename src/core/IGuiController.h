#pragma once
// The in-run display, as the pause state tells it that the game was paused. It sits on the
// scene object tagged "GUIController".

namespace game {

class IGuiController {
public:
    virtual ~IGuiController() = default;
    virtual void OnPause() = 0;
};

}  // namespace game
