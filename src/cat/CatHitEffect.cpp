/*
 * Decides when a contact of the inner circle is fatal and plays out the fatal hit. Its own trigger
 * contacts and outside callers all end in CatHit, where fatalHitTaken lets one hit through until
 * Reset; CatHP reads the same flag to ignore later contacts. The event goes out first, then the
 * knock-back and the explosion start.
 */
#include "cat/CatHitEffect.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "world/Obstacle.h"

namespace game {

void CatHitEffect::OnCreate() {
    myCircle = gameObject().GetComponent<platform::CircleCollider>();
    if (platform::GameObject* target = _throwbackTarget.Get())
        _throwbackTargetInitialPosition = target->transform().LocalPosition();
}

bool CatHitEffect::Running() const {
    const IUnitAnimator* a = catAnimator.Get();
    return a != nullptr && a->IsInState(0, "catRun");
}

// Only x is copied from the outer circle, so the two stay aligned when the cat moves sideways; y
// and z remain this object's own.
void CatHitEffect::OnUpdate() {
    const platform::CircleCollider* outer = outerCircle.Get();
    if (outer == nullptr)
        return;
    platform::Vec3 p = transform().Position();
    p.x = outer->transform().Position().x;
    transform().SetPosition(p);
}

void CatHitEffect::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().Tag().find("Obstacle") == std::string::npos || !Running())
        return;
    const platform::CircleCollider* mine = myCircle.Get();
    platform::Vec3 point = transform().Position();
    if (mine != nullptr) {
        const platform::ClosestPoints contact = mine->Distance(other);
        point = {contact.pointA.x, contact.pointA.y, 0.0f};
    }
    // Only the direct parent is asked for an Obstacle. If it has one, a touch of its other
    // colliders is not fatal here.
    const platform::GameObject* parent = other.gameObject().Parent();
    const Obstacle* obstacle = parent != nullptr ? parent->GetComponent<Obstacle>() : nullptr;
    if (obstacle == nullptr || obstacle->InternalCollider() == &other)
        CatHit(point, &other.gameObject());
}

void CatHitEffect::CatHit(platform::Vec3 point, platform::GameObject* other) {
    if (Immortal || fatalHitTaken)
        return;
    // Set before the event is raised, so a handler that leads back into CatHit finds the hit
    // already taken.
    fatalHitTaken = true;
    OnCatHit.Raise(other);
    if (platform::GameObject* target = _throwbackTarget.Get()) {
        const platform::Handle<platform::GameObject> handle(target);
        // The body slides from where it is now to _throwBack below its position at creation: with
        // the defaults, 0.1 down in 0.25 s.
        auto tween =
            platform::TweenEngine::Main()
                .TweenVec3(&target->transform(), target->transform().LocalPosition(),
                           _throwbackTargetInitialPosition - platform::Vec3{0, _throwBack, 0},
                           _injuryDuration,
                           [handle](platform::Vec3 p) {
                               if (platform::GameObject* o = handle.Get())
                                   o->transform().SetLocalPosition(p);
                           })
                .SetRealTime();
        if (!myCurve.Empty())
            tween.SetEase(myCurve);
        else
            tween.SetEase(platform::Ease::InOut);
    }
    if (BoomController* boom = boomCtrl.Get())
        boom->Boom(point);
}

void CatHitEffect::Reset() {
    fatalHitTaken = false;
    if (platform::GameObject* target = _throwbackTarget.Get()) {
        // Uses the same key the tween was started with. It must come before the position is
        // written, or a knock-back still running would move the body again.
        platform::TweenEngine::Main().Cancel(&target->transform());
        target->transform().SetLocalPosition(platform::Vec3::Zero());
    }
    if (BoomController* boom = boomCtrl.Get())
        boom->Reset();
}

}  // namespace game
