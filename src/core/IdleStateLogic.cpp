/*
 * Holds the run at a standstill until the player starts it. Enabling idles the cats, sets the
 * controller's speed multiplier to 0 and shows the start text; each update then waits for a press
 * and switches the parent's state machine to "Running". Disabling hides the text and wakes the
 * laser, while the multiplier stays 0 until RunningStateLogic sets it to 1.
 */
#include "core/IdleStateLogic.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "data/PlayersDB.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"

namespace game {

void IdleStateLogic::OnEnable() {
    if (playersDB) {
        for (CatController* cat : playersDB->GetCats())
            cat->SetIdle();
    }
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    if (GameController* controller = gc.Get())
        controller->SetInternalMultiplier(0.0f);
    if (ILaserPointer* l = laser.Get())
        l->Reset();
    // RunningStateLogic deactivates this object when it is disabled, so each new wait has to
    // switch it on again.
    if (platform::Component* button = goButton.GetComponent())
        button->gameObject().SetActive(true);
    if (IGoButton* b = goButton.Get())
        b->SetIdle();
    if (ILaserPointer* l = laser.Get())
        l->SetActive(false);
    if (IMainMenu* menu = mainMenu.Get())
        menu->GameActive();
    if (platform::Text* text = countdownText.Get())
        text->gameObject().SetActive(true);
}

void IdleStateLogic::OnUpdate() {
    const platform::InputDevice& input = platform::Input::Current();
    // Only the frame of the press counts, so a finger already held down does not start the run.
    // The space key skips the button test.
    const bool tap = input.PointerPressedThisFrame() && !OnAButton(input.PointerPosition());
    if (!input.KeyPressedThisFrame(platform::Key::Space) && !tap)
        return;
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Running");
}

bool IdleStateLogic::OnAButton(platform::Vec2 screenPoint) {
    // A press on the mute or pause button is that button's, not the start of the run.
    platform::Component* owner = nullptr;
    if (platform::UiEventSystem::HandlerAt(screenPoint, &owner) == nullptr || owner == nullptr)
        return false;
    // A press on another kind of handler, or on a button that is not interactable, still starts
    // the run.
    const auto* button = dynamic_cast<const platform::Button*>(owner);
    return button != nullptr && button->Interactable();
}

void IdleStateLogic::OnDisable() {
    if (IGoButton* b = goButton.Get())
        b->SetRun();
    if (ILaserPointer* l = laser.Get())
        l->SetActive(true);
    if (platform::Text* text = countdownText.Get())
        text->gameObject().SetActive(false);
}

}  // namespace game
