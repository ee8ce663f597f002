#pragma once
// Shakes a transform around its rest position as hit feedback (the cat when hit, a waking
// dog). The shake runs on real time, so it shows while the world is frozen. With reduced
// flashing (GameSettings) nothing shakes.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class Shakeable : public platform::Component {
public:
    platform::Handle<platform::GameObject> shakeTarget;  // the object whose transform shakes
    float shakeIntensity = 0.025f;                       // world units on each axis
    float shakeDuration = 0.25f;                         // seconds

    // Wobbles the target around its rest position, fading out over shakeDuration.
    void Shake();
    // Stops every tween of the target and puts it back at rest.
    void Cancel();

    platform::Vec3 RestPosition() const { return shakeTargetInitialPosition; }

protected:
    void OnCreate() override;

private:
    platform::Vec3 shakeTargetInitialPosition{};
};

}  // namespace game
