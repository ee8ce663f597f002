/*
 * Turns a unit's body and head toward a target angle while its animator is in the run state. Each
 * frame takes one angle from TargetAngle and eases both parts toward it at their own rates, then
 * sets the shadow upright. Outside the run state the shadow moves to its idle offset and the
 * rotations stay as they were.
 */
#include "cat/LaserFollower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cat/CatController.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {

float LaserFollower::TargetAngle() const {
    platform::Vec3 v{0.0f, 1.0f, 0.0f};
    if (const platform::GameObject* target = laser.Get()) {
        v = target->transform().Position() - transform().Position();
    } else if (const CatController* c = cat.Get()) {
        v.x = 0.2f * static_cast<float>(c->catDirection);
    }
    if (v.x == 0.0f && v.y == 0.0f)
        return 0.0f;
    // atan2 measures from the right-hand axis, so 90 is taken off to make up zero. An x of 0.2
    // with y 1 gives 78.7 - 90, about -11.3 degrees.
    return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

float LaserFollower::LerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw difference is -340, which becomes +20, so halfway is 360 rather than
    // 180. The result is not wrapped back into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void LaserFollower::OnUpdate() {
    platform::SpriteRenderer* s = shadow.Get();
    const IUnitAnimator* a = animator.Get();
    if (a == nullptr || !a->IsInState(0, "catRun")) {
        if (s != nullptr)
            s->transform().SetLocalPosition(shadowIdleIndent);
        return;
    }
    const float dt =
        ignoreTimescale ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
    const float angle = TargetAngle();
    // At rate 8 a frame of 0.0625 seconds covers half of the remaining angle, and one of 0.125 or
    // longer covers all of it.
    transform().SetRotation(LerpAngle(transform().Rotation(), angle, dt * bodyAngle));
    if (platform::GameObject* h = head.Get())
        h->transform().SetRotation(LerpAngle(h->transform().Rotation(), angle, dt * headAngle));
    if (s != nullptr) {
        // Set after the body has turned, so a shadow parented under it still ends the frame
        // upright.
        s->transform().SetRotation(0.0f);
        s->transform().SetLocalPosition(shadowRunningIndent);
    }
}

}  // namespace game
