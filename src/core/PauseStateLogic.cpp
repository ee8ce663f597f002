/*
 * Freezes the run while the pause screen is up. Enabling shows the menu visuals, sets the speed
 * multiplier to 0, pauses the enemy tweens and parks the lasers; disabling hides the visuals and
 * wakes those lasers. The multiplier and the tweens are not restored here: RunningStateLogic does
 * both when it is enabled. The back key and the resume control both leave through Resume().
 */
#include "core/PauseStateLogic.h"

#include "audio/Playlist.h"
#include "audio/SoundManager.h"
#include "cat/CatController.h"
#include "cat/IEnemyContainer.h"
#include "core/BackKey.h"
#include "core/GameController.h"
#include "data/PlayersDB.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void PauseStateLogic::OnEnable() {
    for (const auto& visuals : {menuScreenVisuals, mainMenuScreenVisuals}) {
        if (platform::GameObject* v = visuals.Get())
            v->SetActive(true);
    }
    if (platform::GameObject* o = scene().FindWithTag("GameController")) {
        gc = o->GetComponent<GameController>();
        playlist = o->GetComponent<Playlist>();
    }
    if (GameController* controller = gc.Get())
        controller->SetInternalMultiplier(0.0f);

    std::vector<platform::GameObject*> enemies;
    scene().FindAllWithTag("Enemy", enemies);
    for (platform::GameObject* enemy : enemies) {
        // Climbs from the enemy itself to the nearest object that has an IEnemyContainer and
        // pauses that one's tween target; an enemy without one is passed over.
        for (platform::GameObject* o = enemy; o != nullptr; o = o->Parent()) {
            if (auto row = InterfaceRef<IEnemyContainer>::On(*o)) {
                platform::TweenEngine::Main().Pause(row->TweenTarget());
                break;
            }
        }
    }

    // Rebuilt at each pause, so OnDisable wakes just the lasers parked here. The search includes
    // inactive children, so a laser that was already off is listed too and comes back on.
    lasers.clear();
    if (playersDB) {
        for (CatController* cat : playersDB->GetCats()) {
            if (auto laser = InterfaceRef<ILaserPointer>::InChildren(cat->gameObject())) {
                laser->Reset();
                laser->SetActive(false);
                lasers.push_back(laser);
            }
        }
        for (CatController* cat : playersDB->GetCats())
            cat->SetIdle();
    }
    SoundManager::QueueNextMusic(SoundtrackType::INTRO);
    // Looked up once and kept; a reference whose component was destroyed reads as empty and is
    // searched for again.
    if (!gui) {
        if (platform::GameObject* o = scene().FindWithTag("GUIController"))
            gui = InterfaceRef<IGuiController>::On(*o);
    }
    if (IGuiController* g = gui.Get())
        g->OnPause();
}

void PauseStateLogic::OnUpdate() {
    if (BackKey::PressedForScreen())  // a window open over the pause takes the key first
        Resume();
}

void PauseStateLogic::OnResume() {
    // A call that arrives while this state is inactive must not pull the machine out of another
    // state.
    if (gameObject().ActiveInHierarchy())
        Resume();
}

void PauseStateLogic::Resume() {
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Playing");
}

void PauseStateLogic::OnDisable() {
    for (const auto& visuals : {menuScreenVisuals, mainMenuScreenVisuals}) {
        if (platform::GameObject* v = visuals.Get())
            v->SetActive(false);
    }
    for (const auto& laser : lasers) {
        if (ILaserPointer* l = laser.Get())
            l->SetActive(true);
    }
}

}  // namespace game
