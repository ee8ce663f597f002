/*
 * Shows the run screen, queues the gameplay music and turns the pause controls and the back key
 * into state switches. These go through SwitchTop() to the machine of the GameController found on
 * enable. SwitchTop() refuses while the nested running state has a switch pending.
 */
#include "core/PlayingStateLogic.h"

#include "audio/Playlist.h"
#include "audio/SoundManager.h"
#include "core/BackKey.h"
#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"

namespace game {

void PlayingStateLogic::OnEnable() {
    if (platform::GameObject* v = playingScreenVisuals.Get())
        v->SetActive(true);
    if (platform::GameObject* o = scene().FindWithTag("GameController")) {
        gc = o->GetComponent<GameController>();
        playlist = o->GetComponent<Playlist>();
    }
    // Inactive children are searched too, since "Running" may be off while the idle state waits.
    if (!running)
        running = gameObject().GetComponentInChildren<RunningStateLogic>(true);
    SoundManager::QueueNextMusic(SoundtrackType::GAMEPLAY);
}

void PlayingStateLogic::OnDisable() {
    if (platform::GameObject* v = playingScreenVisuals.Get())
        v->SetActive(false);
}

void PlayingStateLogic::OnUpdate() {
    if (BackKey::PressedForScreen())  // a window open over the run takes the key first
        SwitchTop(escapeState);
}

bool PlayingStateLogic::RunClosing() const {
    const RunningStateLogic* r = running.Get();
    return r != nullptr && r->SwitchPending();
}

void PlayingStateLogic::SwitchTop(std::string_view state) {
    // Leaving now would disable the running state, whose OnDisable drops the pending switch to
    // "GameOver".
    if (RunClosing())
        return;
    if (GameController* controller = gc.Get()) {
        if (platform::StateMachine* top = controller->StateMachine())
            top->SwitchState(state);
    }
}

void PlayingStateLogic::OnPause() {
    SwitchTop("Menu");
}

void PlayingStateLogic::OnPauseMenu() {
    SwitchTop("Pause");
}

}  // namespace game
