/*
 * Shakes a target through a real-time tween that writes its local position, and can stop it early.
 * The rest position read at creation is shared by both: Shake wobbles around it and Cancel
 * restores it.
 */
#include "effects/Shakeable.h"

#include "core/GameSettings.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void Shakeable::OnCreate() {
    // The target has to be set before this runs, since the rest position is read nowhere else.
    if (platform::GameObject* target = shakeTarget.Get())
        shakeTargetInitialPosition = target->transform().LocalPosition();
}

void Shakeable::Shake() {
    platform::GameObject* target = shakeTarget.Get();
    if (target == nullptr || GameSettings::ReducedFlashing())
        return;
    const platform::Handle<platform::GameObject> handle(target);
    // The tween is filed under the transform's address, the same key Cancel uses.
    platform::TweenEngine::Main()
        .Shake(&target->transform(), shakeTargetInitialPosition, shakeIntensity, shakeDuration,
               [handle](platform::Vec3 p) {
                   if (platform::GameObject* o = handle.Get())
                       o->transform().SetLocalPosition(p);
               })
        .SetRealTime();
}

void Shakeable::Cancel() {
    platform::GameObject* target = shakeTarget.Get();
    if (target == nullptr)
        return;
    platform::TweenEngine::Main().Cancel(&target->transform());
    // Cancelling can leave the target in mid-wobble, so it is put back by hand.
    target->transform().SetLocalPosition(shakeTargetInitialPosition);
}

}  // namespace game
