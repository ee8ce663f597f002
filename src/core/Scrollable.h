#pragma once
// Moves its object with the world: down the screen at the run's scroll speed, once per
// frame, after every per-frame callback (so whatever moved it this frame is followed).
// With ignorePause it scrolls on real time at the base speed, also while the game is frozen.

#include "core/GameController.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class Scrollable : public platform::Component {
public:
    bool ignorePause = false;
    // Pixel snapping switch of the developer panel; the movement itself never snaps.
    static inline bool rountToPixel = true;

    // This frame's displacement, as the scrolling step below applies it.
    platform::Vec3 FrameDisplacement();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    platform::Handle<GameController> gc;
    bool updated = false;
};

}  // namespace game
