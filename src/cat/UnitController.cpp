/*
 * Keeps a unit's stored state, its animator parameter and its head in step. Creation looks up the
 * controller and the animator; after that SetRun and SetIdle send the state through SetState and
 * switch the head, and both also work when the animator or head is absent. Sideways speed comes
 * from the preferences on demand, while the run's factor is asked from the controller at each
 * call.
 */
#include "cat/UnitController.h"

#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"

namespace game {

GameController* UnitController::Controller() const {
    return gc.Get();
}

void UnitController::OnCreate() {
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    // An animator given beforehand is kept. The search starts at the body, so a unit with neither
    // goes on with its stored state alone.
    if (!animator && body)
        animator = InterfaceRef<IUnitAnimator>::InChildren(body->gameObject());
}

float UnitController::StoredHorizontalSpeed() {
    return platform::Preferences::GetFloat("horizontalSpeeded", kDefaultHorizontalSpeed);
}

float UnitController::HorizontalSpeed() {
    horizontalSpeeded = StoredHorizontalSpeed();
    return horizontalSpeeded;
}

void UnitController::SetHorizontalSpeed(float value) {
    horizontalSpeeded = value;
    // HorizontalSpeed overwrites the member from the preferences at its next call, so a value kept
    // only in the member would be lost.
    platform::Preferences::SetFloat("horizontalSpeeded", value);
    platform::Preferences::Flush();
}

float UnitController::Multiplier() const {
    GameController* controller = gc.Get();
    return controller != nullptr ? controller->Multiplier() * controller->InternalMultiplier()
                                 : 0.0f;
}

void UnitController::SetState(CatState value) {
    state = value;
    if (IUnitAnimator* a = animator.Get())
        a->SetInteger("state", static_cast<int>(value));
}

void UnitController::ShowHead(bool show) {
    if (platform::SpriteRenderer* h = head.Get())
        h->SetEnabled(show);
}

void UnitController::SetRun() {
    SetState(CatState::RUNNING);
    movementSpeed = 1.0f;
    ShowHead(true);
}

void UnitController::SetIdle() {
    const IUnitAnimator* a = animator.Get();
    if (a == nullptr || !a->IsInState(0, "catIdle"))
        SetState(CatState::IDLE);
    movementSpeed = 0.0f;
    ShowHead(false);
    transform().SetLocalRotation(0.0f);
    if (platform::GameObject* turning = bodyRotatioTransform.Get())
        turning->transform().SetLocalRotation(0.0f);
}

}  // namespace game
