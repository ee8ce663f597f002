/*
 * Ties the page's visuals to its being enabled and passes the profile request to the state machine
 * on the parent object. Without a parent or a machine there, the request does nothing.
 */
#include "ui/MainMenuStateLogic.h"

#include "platform/object/GameObject.h"
#include "platform/state/StateMachine.h"

namespace game {

void MainMenuStateLogic::OnEnable() {
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(true);
}

void MainMenuStateLogic::OnDisable() {
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(false);
}

void MainMenuStateLogic::OnProfileMenu() {
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Profile");
}

}  // namespace game
