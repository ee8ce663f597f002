#include "core/IdleStateLogic.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "data/PlayersDB.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"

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
    if (!input.KeyPressedThisFrame(platform::Key::Space) && !input.PointerPressedThisFrame())
        return;
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Running");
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
