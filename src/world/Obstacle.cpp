/*
 * Prepares a piece of furniture for collisions and shakes part of it when hit. Creation records
 * the shaking part's rest position, which both the shake and the reset on disabling rely on, and
 * derives the inner collider from the outer one.
 */
#include "world/Obstacle.h"

#include "core/GameSettings.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void Obstacle::OnCreate() {
    if (platform::GameObject* target = _shakeTarget.Get()) {
        _shakeTargetInitialPosition = target->transform().LocalPosition();
        std::vector<platform::SpriteRenderer*> found;
        target->GetComponentsInChildren(found, true);
        renderers.assign(found.begin(), found.end());
    }
    if (createInternalCollider)
        MakeInternalCollider();
}

void Obstacle::MakeInternalCollider() {
    // Takes the first collider found, inactive ones included; a shape other than box or circle
    // gets no core.
    auto* outer = gameObject().GetComponentInChildren<platform::Collider>(true);
    if (outer == nullptr)
        return;
    platform::GameObject& holder = outer->gameObject();
    if (auto* box = dynamic_cast<platform::BoxCollider*>(outer)) {
        // The offset is not scaled, so both shapes share a centre: a 1 x 0.5 box at scale 0.8 gets
        // a 0.8 x 0.4 core.
        auto& core = holder.AddComponent<platform::BoxCollider>(box->Size() * innerColliderScale,
                                                                box->Offset());
        core.SetEdgeRadius(box->EdgeRadius() * innerColliderScale);
        core.SetTrigger(true);
        internalCollider = &core;
    } else if (auto* circle = dynamic_cast<platform::CircleCollider*>(outer)) {
        auto& core = holder.AddComponent<platform::CircleCollider>(
            circle->Radius() * innerColliderScale, circle->Offset());
        core.SetTrigger(true);
        internalCollider = &core;
    }
}

void Obstacle::OnObstacleHit() {
    platform::GameObject* target = _shakeTarget.Get();
    if (target == nullptr || GameSettings::ReducedFlashing())
        return;
    platform::Transform& t = target->transform();
    // The tween may outlive the object, so it holds a handle and looks the object up at each step.
    const platform::Handle<platform::GameObject> handle(target);
    platform::TweenEngine::Main()
        .Shake(&t, _shakeTargetInitialPosition, _shakeIntensity, _injuryDuration,
               [handle](platform::Vec3 p) {
                   if (platform::GameObject* o = handle.Get())
                       o->transform().SetLocalPosition(p);
               })
        .SetRealTime();
}

void Obstacle::OnDisable() {
    // A copy going back to the pool mid-shake comes back at rest.
    if (platform::GameObject* target = _shakeTarget.Get()) {
        // Cancelled before the reset, or the running shake could move the part again.
        platform::TweenEngine::Main().Cancel(&target->transform());
        target->transform().SetLocalPosition(_shakeTargetInitialPosition);
    }
}

}  // namespace game
