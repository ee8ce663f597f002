/*
 * Shows the page's visuals while enabled, and on disabling hides them and closes the board.
 * OnWindowClose does no cleanup itself; it only asks the state machine for the other page.
 */
#include "ui/LeaderboardStateLogic.h"

#include "core/GameController.h"
#include "data/LeaderboardInterface.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"

namespace game {

void LeaderboardStateLogic::OnEnable() {
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(true);
    // Looked up afresh on each enable; without a tagged object the handle is made from null.
    platform::GameObject* o = scene().FindWithTag("GameController");
    gc = platform::Handle<GameController>(o != nullptr ? o->GetComponent<GameController>()
                                                       : nullptr);
}

void LeaderboardStateLogic::OnDisable() {
    if (platform::GameObject* v = menuScreenVisuals.Get())
        v->SetActive(false);
    if (LeaderboardInterface* board = leaderboard.Get())
        board->CloseLeaderBoard();
}

GameController* LeaderboardStateLogic::Controller() const {
    return gc.Get();
}

void LeaderboardStateLogic::OnWindowClose() {
    // The state machine is looked for on the direct parent only; without one, closing does
    // nothing.
    platform::GameObject* parent = gameObject().Parent();
    if (auto* machine =
            parent != nullptr ? parent->GetComponent<platform::StateMachine>() : nullptr)
        machine->SwitchState("Main");
}

}  // namespace game
