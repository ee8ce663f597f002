#pragma once
// Turns a unit's body (this object) and head toward a target while the unit runs: the laser
// dot for the cat, the cat for a woken dog. Without a target it faces up, leaning a little
// toward the cat's steering. The shadow stays upright, offset by whether the unit runs.
//
// The turn is an interpolation of the angle by frame time x rate each frame, kept to at most
// the whole way, so a long frame lands on the target instead of swinging past it.

#include "cat/IUnitAnimator.h"
#include "core/InterfaceRef.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CatController;

class LaserFollower : public platform::Component {
public:
    platform::Handle<CatController> cat;  // optional: the fallback direction
    platform::Handle<platform::GameObject> head;
    platform::Handle<platform::SpriteRenderer> shadow;
    InterfaceRef<IUnitAnimator> animator;
    bool ignoreTimescale = false;
    platform::Vec3 shadowRunningIndent{};
    platform::Vec3 shadowIdleIndent{};
    float bodyAngle = 8.0f;  // interpolation factor per second
    float headAngle = 12.0f;

    platform::GameObject* Laser() const { return laser.Get(); }
    void SetLaser(platform::GameObject* target) { laser = target; }

    // The angle the unit turns toward, degrees (0: facing up).
    float TargetAngle() const;
    // From one angle toward another by the shorter way, t in [0, 1].
    static float LerpAngle(float from, float to, float t);

protected:
    void OnUpdate() override;

private:
    platform::Handle<platform::GameObject> laser;
};

}  // namespace game
