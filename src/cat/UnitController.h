#pragma once
// Base of every walking unit (the cat, the chasing dog): its animator, body and head
// visuals, sideways speed and the speed factor of the run.
//
// The animator is the first component implementing IUnitAnimator below the body (found when
// created) unless one is given. A unit without an animator still knows the state it last
// set, so the run can ask it.

#include "cat/CatDirection.h"
#include "cat/IOneShotPlayer.h"
#include "cat/IUnitAnimator.h"
#include "core/InterfaceRef.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class GameController;

class UnitController : public platform::Component {
public:
    static constexpr float kDefaultHorizontalSpeed = 0.265f;

    InterfaceRef<IOneShotPlayer> audioSrc;
    bool ignoreTimescale = false;  // move on real time (units shown while the game is frozen)
    platform::Handle<platform::SpriteRenderer> body;
    platform::Handle<platform::SpriteRenderer> head;  // shown only while running
    platform::Handle<platform::GameObject> bodyRotatioTransform;
    float movementSpeed = 1.0f;  // 1 while moving sideways, 0 when stopped

    // World units per second sideways: the stored "horizontalSpeeded", 0.265 by default,
    // read at every use; writing stores and saves it (developer panel).
    float HorizontalSpeed();
    // The stored sideways speed every unit reads (what HorizontalSpeed returns).
    static float StoredHorizontalSpeed();
    void SetHorizontalSpeed(float value);
    // The run's speed factor times its run/freeze factor; 0 without a controller.
    float Multiplier() const;

    // Running: "state" 1, moving, head shown.
    virtual void SetRun();
    // Idle: "state" 0 unless the animator already shows "catIdle", stopped, head hidden,
    // the unit and its turning body upright.
    virtual void SetIdle();

    // The value last given to the animator parameter "state".
    CatState State() const { return state; }
    IUnitAnimator* Animator() const { return animator.Get(); }
    void SetAnimator(InterfaceRef<IUnitAnimator> value) { animator = value; }
    GameController* Controller() const;

protected:
    void OnCreate() override;
    void SetState(CatState value);
    void ShowHead(bool show);

    platform::Handle<GameController> gc;

private:
    InterfaceRef<IUnitAnimator> animator;
    float horizontalSpeeded = kDefaultHorizontalSpeed;
    CatState state = CatState::IDLE;
};

}  // namespace game
