/*
 * Drives the menu from its appearance to the switch into a run. Enabling it stamps the time,
 * zeroes the game's internal multiplier and turns the cats' lasers off; disabling it turns them on
 * again. The player's input goes through the time guard and on to OnPlay, which resets the game
 * and the cats unless a run is open, then switches the controller's state machine. OnPlay does not
 * check the guard itself, so a direct call works at once.
 */
#include "ui/MenuStateLogic.h"

#include "audio/SoundManager.h"
#include "cat/CatController.h"
#include "cat/ILaserPointer.h"
#include "core/BackKey.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/PlayersDB.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Time.h"
#include "ui/GUIController.h"
#include "world/Room.h"

namespace game {

void MenuStateLogic::OnEnable() {
    shownAt = platform::Time::RealTime();
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(true);
    // Looked up again at each entry; when no object carries the tag, gc keeps what it held before.
    // While gc is empty, OnPlay does nothing.
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    if (GameController* controller = gc.Get())
        controller->SetInternalMultiplier(0.0f);
    if (GUIController::current != nullptr)
        GUIController::current->OnMenu();
    SetLasers(false);
    GameBus::Publish(this, GameController::MSGMenuEntered);
    SoundManager::QueueNextMusic(SoundtrackType::INTRO);
}

void MenuStateLogic::OnDisable() {
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(false);
    SetLasers(true);
}

void MenuStateLogic::SetLasers(bool active) {
    if (!playersDB)
        return;
    for (CatController* cat : playersDB->GetCats()) {
        if (auto laser = InterfaceRef<ILaserPointer>::InChildren(cat->gameObject())) {
            // Reset only when parking: lasers switched back on by OnDisable were already reset
            // when the menu was entered.
            if (!active)
                laser->Reset();
            laser->SetActive(active);
        }
    }
}

void MenuStateLogic::OnUpdate() {
    // A window over the menu has the keys: Return ends a developer field's edit, and Space
    // or Return under the profile window would start a run behind it.
    if (BackKey::Topmost() != nullptr)
        return;
    const platform::InputDevice& input = platform::Input::Current();
    if (input.KeyPressedThisFrame(platform::Key::Space) ||
        input.KeyPressedThisFrame(platform::Key::Return))
        OnPlayPressed();
}

bool MenuStateLogic::PlayGuarded() const {
    // Strictly less: a press 0.3 s after the menu appeared is dropped, one at exactly 0.5 s
    // counts.
    return platform::Time::RealTime() - shownAt < kPlayGuard;
}

void MenuStateLogic::OnPlayPressed() {
    if (!PlayGuarded())
        OnPlay();
}

void MenuStateLogic::OnBackgroundTap() {
    if (!gameObject().ActiveInHierarchy())
        return;
    // The menu's own pages: "Main" under its windows.
    if (auto* pages = gameObject().GetComponent<platform::StateMachine>();
        pages != nullptr && !pages->IsDefaultStateActive()) {
        // Closing a window is not held back by the guard, and this tap ends here: starting to play
        // takes another one.
        pages->SwitchState(pages->DefaultState());
        return;
    }
    OnPlayPressed();
}

bool MenuStateLogic::RunOpen() const {
    const GameController* controller = gc.Get();
    const Room* room = controller != nullptr ? controller->CurrentRoom() : nullptr;
    if (room == nullptr || !room->gameObject().ActiveInHierarchy())
        return false;
    if (!playersDB)
        return false;
    // One living cat is enough: with health 0 and 2 the run is open, with 0 and 0 it is not. An
    // empty list of cats also means no open run.
    for (const CatController* cat : playersDB->GetCats()) {
        // A cat without health counts as alive until its fatal hit.
        if (const ICatHealth* health = cat->CatHP();
            health != nullptr ? health->HP() > 0 : cat->State() != CatState::HIT)
            return true;
    }
    return false;
}

void MenuStateLogic::OnPlay() {
    GameController* controller = gc.Get();
    if (!gameObject().ActiveInHierarchy() || controller == nullptr)
        return;
    // An open run skips this whole block, so resuming leaves the controller and the cats as they
    // were.
    if (!RunOpen()) {
        controller->Reset();
        if (playersDB) {
            for (CatController* cat : playersDB->GetCats()) {
                if (auto laser = InterfaceRef<ILaserPointer>::InChildren(cat->gameObject())) {
                    laser->SetActive(true);
                    laser->Reset();
                }
                cat->Reset();
                cat->SetIdle();
            }
        }
    }
    // Comes last, so that for a new run the cats are already reset and idle when the switch to
    // "Playing" is asked for.
    if (platform::StateMachine* top = controller->StateMachine())
        top->SwitchState("Playing");
}

}  // namespace game
