#pragma once
// The cat's fatal hit, on the inner of its two circles. Touching the core of a piece of
// furniture (its inner collider, or any collider of an "Obstacle"-tagged object without an
// Obstacle above it) is fatal whatever the health; the health logic calls CatHit when the
// health runs out, and the cat calls it when it crashes into a wall.
//
// A fatal hit raises the cat-hit event once per run: a second fatal contact in the same
// step (the core and a dog, two dogs of a row) changes nothing until Reset. It knocks the
// cat's body back on real time and moves the explosion to the point.

#include "cat/BoomController.h"
#include "cat/ICatHitEffect.h"
#include "cat/IUnitAnimator.h"
#include "core/InterfaceRef.h"
#include "platform/events/Event.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace game {

class CatHitEffect : public platform::Component, public ICatHitEffect {
public:
    static constexpr float kDefaultInjuryDuration = 0.25f;
    static constexpr float kDefaultThrowBack = 0.1f;

    bool Immortal = false;
    platform::FloatCurve myCurve;  // ease of the knock-back; empty: in-out
    platform::Handle<platform::CircleCollider> outerCircle;
    float _injuryDuration = kDefaultInjuryDuration;
    platform::Handle<platform::GameObject> _throwbackTarget;
    float _throwBack = kDefaultThrowBack;
    platform::Handle<BoomController> boomCtrl;
    InterfaceRef<IUnitAnimator> catAnimator;

    platform::Event<platform::GameObject*>& CatHitEvent() override { return OnCatHit; }
    // Undoes the knock-back, puts the explosion back to "empty" and arms the fatal hit
    // again.
    void Reset() override;
    // The fatal hit at point (world), caused by other. Nothing with Immortal set or once
    // this run's fatal hit happened.
    void CatHit(platform::Vec3 point, platform::GameObject* other);
    bool FatalHitTaken() const { return fatalHitTaken; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool Running() const;

    platform::Event<platform::GameObject*> OnCatHit;
    platform::Handle<platform::CircleCollider> myCircle;
    platform::Vec3 _throwbackTargetInitialPosition{};
    bool fatalHitTaken = false;
};

}  // namespace game
