/*
 * Runs an endless local-position tween while the component is enabled. Enabling starts it from the
 * stored resting place, and disabling cancels it and returns there.
 */
#include "pickups/BouncingBonus.h"

#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void BouncingBonus::OnCreate() {
    resting = transform().LocalPosition();
}

void BouncingBonus::OnEnable() {
    transform().SetLocalPosition(resting);
    platform::Tween t =
        platform::TransformTweens::MoveLocal(transform(), resting, resting + shift, period);
    if (!ease.Empty())
        t.SetEase(ease);
    t.SetLoop(platform::LoopType::PingPong);
}

void BouncingBonus::OnDisable() {
    // Target gives the key for MoveLocal's tween; without the cancel it could overwrite the
    // position restored below.
    platform::TweenEngine::Main().Cancel(platform::TransformTweens::Target(transform()));
    transform().SetLocalPosition(resting);
}

}  // namespace game
