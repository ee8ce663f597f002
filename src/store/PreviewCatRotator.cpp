/*
 * Turns body and head toward one shared target angle, each at its own rate.
 */
#include "store/PreviewCatRotator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/time/Time.h"

namespace game {

float PreviewCatRotator::LeanFor(int direction) {
    // Direction 1 gives atan2(1, 0.2), about 78.7 degrees, less 90: -11.3. Direction 0 gives 0.
    const float x = 0.2f * static_cast<float>(direction);
    return std::atan2(1.0f, x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

float PreviewCatRotator::TurnToward(float from, float to, float factor) {
    const float t = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
    // From 350 to 10 the difference of -340 becomes 20, so the turn crosses zero instead of going
    // back round.
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

void PreviewCatRotator::OnUpdate() {
    const CatController* c = cat.Get();
    if (c == nullptr)
        return;
    const float target = LeanFor(static_cast<int>(c->catDirection));
    const float dt = platform::Time::UnscaledDeltaTime();
    transform().SetRotation(TurnToward(transform().Rotation(), target, dt * bodyAngle));
    if (head != nullptr)
        head->SetRotation(TurnToward(head->Rotation(), target, dt * headAngle));
}

}  // namespace game
