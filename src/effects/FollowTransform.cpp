/*
 * Copies the target's position and rotation but not its scale; without a target the object stays
 * put.
 */
#include "effects/FollowTransform.h"

#include "platform/object/GameObject.h"

namespace game {

void FollowTransform::Follow() {
    const platform::GameObject* t = target.Get();
    if (t == nullptr)
        return;
    transform().SetPosition(t->transform().Position());
    transform().SetRotation(t->transform().Rotation());
}

}  // namespace game
