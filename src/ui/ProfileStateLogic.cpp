/*
 * Switches the window's visuals with the component's own enable and disable, and leaves by asking
 * the state machine on the parent object for another state.
 */
#include "ui/ProfileStateLogic.h"

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"

namespace game {

void ProfileStateLogic::OnEnable() {
    if (platform::GameObject* v = windowVisuals.Get())
        v->SetActive(true);
    // Pressed after the visuals are active, so the tab's listeners find the window already
    // switched on.
    if (platform::Button* tab = firstTab.Get())
        tab->onClick.Invoke();
}

void ProfileStateLogic::OnDisable() {
    if (platform::GameObject* v = windowVisuals.Get())
        v->SetActive(false);
}

void ProfileStateLogic::OnWindowClose() {
    // With no parent, or no state machine on it, the close request is dropped.
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Main");
}

}  // namespace game
