#pragma once
// Sets the frame rate the game aims at and keeps a smoothed frame time for the developer
// panel's counter.

#include "platform/object/Component.h"

namespace game {

class FramerateMgr : public platform::Component {
public:
    bool ShowFPSCounter = false;

    static void SetFrameRate(int fps);
    static int GetFrameRate();
    float SmoothedDeltaTime() const { return deltaTime; }

protected:
    void OnUpdate() override;

private:
    float deltaTime = 0.0f;
};

}  // namespace game
