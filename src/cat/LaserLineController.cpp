/*
 * Swings a dot around the cat by rotating its local position, then corrects its distance. Each
 * update re-reads the tuning, measures the current angle, turns by a clamped step toward the
 * steered side or snaps straight ahead, and finishes with NormalizePosition. The distance is
 * captured once from the starting position and never altered by the wall correction, so the dot
 * moves back out when there is room again. Angles are negative to the left, while Rotated takes
 * counter-clockwise degrees as positive, so the two signs are opposite.
 */
#include "cat/LaserLineController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"

namespace game {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns v about the view axis, counter-clockwise by degrees.
platform::Vec3 Rotated(platform::Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    // Turning (0, 1) by 90 gives (-1, 0): positive degrees move the dot to the left.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void LaserLineController::OnCreate() {
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    if (const CatController* c = cat.Get())
        previousDirection = c->catDirection;
    initialPos = transform().LocalPosition();
    // This length is the radius for the whole life of the component, so the dot must be placed at
    // its intended distance beforehand.
    distance = initialPos.Length();
    angleDelta = MaxAngle();
    rotationNominalSpeed = RotationNominalSpeed();
}

void LaserLineController::SetActive(bool value) {
    // The flag records visibility and does not gate OnUpdate; a hidden dot goes on following the
    // steering.
    active = value;
    for (const auto& t : trail) {
        if (platform::SpriteRenderer* sr = t.Get())
            sr->SetEnabled(value);
    }
    if (platform::GameObject* dot = sprite.Get())
        dot->SetActive(value);
}

float LaserLineController::Multiplier() const {
    GameController* controller = gc.Get();
    return controller != nullptr ? controller->Multiplier() * controller->InternalMultiplier()
                                 : 0.0f;
}

float LaserLineController::MaxAngle() {
    // Also refreshes the member that CurveFactor divides by, so it has to run before CurveFactor
    // in a frame.
    angleDelta = platform::Preferences::GetFloat("angleDelta", kDefaultAngleDelta);
    return angleDelta;
}

void LaserLineController::SetMaxAngle(float degrees) {
    angleDelta = degrees;
    platform::Preferences::SetFloat("angleDelta", degrees);
    // Flushed at once, so a tuned value does not wait for a later save.
    platform::Preferences::Flush();
}

float LaserLineController::RotationNominalSpeed() {
    rotationNominalSpeed =
        platform::Preferences::GetFloat("rotationNominalSpeed", kDefaultRotationNominalSpeed);
    return rotationNominalSpeed;
}

void LaserLineController::SetRotationNominalSpeed(float degreesPerSecond) {
    rotationNominalSpeed = degreesPerSecond;
    platform::Preferences::SetFloat("rotationNominalSpeed", degreesPerSecond);
    platform::Preferences::Flush();
}

void LaserLineController::Reset() {
    transform().SetLocalPosition({0.0f, distance, 0.0f});
}

float LaserLineController::Angle() const {
    const platform::Vec3 v = transform().LocalPosition();
    const float length = std::hypot(v.x, v.y);
    if (length <= 0.0f)
        return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos gives NaN; the clamp prevents that.
    // The cosine alone has no side, so the sign comes from x: (-1, 1) gives 45 and then -45.
    const float unsigned_ = std::acos(std::clamp(v.y / length, -1.0f, 1.0f)) / kDegToRad;
    return v.x < 0.0f ? -unsigned_ : unsigned_;
}

float LaserLineController::CurveFactor(float limit, float angle) const {
    // 0 at the limit it turns toward, 1 straight ahead, 2 at the other limit; a limit of 0
    // (a stored "angleDelta" of 0) leaves nothing to shape.
    const float range = std::abs(angleDelta);
    const float at = range > 0.0f ? std::abs(limit - angle) / range : 0.0f;
    // The curve is sampled from 0 to 2 while the angle is within the limits. With a range of 13,
    // turning right from 6.5 degrees samples it at 0.5.
    return accelerationCurve.Empty() ? 1.0f : accelerationCurve.Evaluate(at);
}

void LaserLineController::OnUpdate() {
    const CatController* c = cat.Get();
    if (c == nullptr)
        return;
    const float maxAngle = MaxAngle();
    const float a = Angle();
    // At 72 degrees per second, a 0.02 second frame and a multiplier of 1, the step is 0.72
    // degrees before the curve. A frozen run gives a step of 0.
    const float step = RotationNominalSpeed() * platform::Time::DeltaTime() * Multiplier() * 0.5f;
    const platform::Vec3 v = transform().LocalPosition();
    switch (c->catDirection) {
        case CatDirection::RIGHT:
            // The test also keeps the clamp's upper bound from being negative, which std::clamp
            // does not allow. If the limit is lowered below the present angle, the dot holds its
            // angle until the steering changes.
            if (a <= maxAngle) {
                const float d = CurveFactor(angleDelta, a);
                debugAngle = d;
                // Never past the limit, however long the frame or steep the curve.
                const float turn = std::clamp(step * d, 0.0f, maxAngle - a);
                transform().SetLocalPosition(Rotated(v, -turn));
            }
            break;
        case CatDirection::LEFT:
            // The mirror case: a + maxAngle is the angle left before the left limit, so at 3
            // degrees with a limit of 13 at most 16 can be turned.
            if (a >= -maxAngle) {
                const float d = CurveFactor(-angleDelta, a);
                debugAngle = d;
                const float turn = std::clamp(step * d, 0.0f, a + maxAngle);
                transform().SetLocalPosition(Rotated(v, turn));
            }
            break;
        case CatDirection::STRAIGHT:
            // Straight running snaps the dot back in one frame, without the curve.
            Reset();
            break;
    }
    transform().SetLocalRotation(0.0f);
    // Runs last, so the wall check sees this frame's position and rounding from repeated rotations
    // cannot change the radius.
    NormalizePosition();
}

void LaserLineController::NormalizePosition() {
    platform::Vec3 local = transform().LocalPosition();
    const float length = local.Length();
    // A position at the cat's own origin has no direction, so straight ahead is used instead of
    // dividing by zero.
    const platform::Vec3 along = length > 0.0f ? local / length : platform::Vec3{0, 1, 0};
    local = along * distance;
    if (const CatController* c = cat.Get()) {
        const float x = local.x + c->transform().Position().x;
        // How far past the wall (the cat's limit plus the offset) the dot would stand. Measured
        // from the wall it passed, so a room off the middle (after a turn) is kept as well.
        float over = 0.0f;
        if (x > c->RightX() + roomWallOffset)
            over = x - (c->RightX() + roomWallOffset);
        else if (x < c->LeftX() - roomWallOffset)
            over = (c->LeftX() - roomWallOffset) - x;
        // The dot is drawn in along its own line, which keeps its angle. With RightX 2, offset
        // 0.05 and x 2.25, over is 0.2, so a distance of 3 becomes 2.8. The floor of zero stops a
        // large overshoot from putting the dot behind the cat.
        if (over > 0.0f)
            local = along * std::max(0.0f, distance - over);
    }
    transform().SetLocalPosition(local);
    if (platform::GameObject* dot = sprite.Get()) {
        if (const CatController* c2 = cat.Get())
            dot->transform().SetRotation(c2->transform().Rotation());
    }
}

}  // namespace game
