/*
 * Reacts to the menu message by starting the panel's gauge animation or, without a usable panel,
 * claiming the rewards directly.
 */
#include "progression/MenuRewards.h"

#include "core/GameBus.h"
#include "core/GameController.h"

namespace game {

void MenuRewards::OnCreate() {
    subscriptions += GameBus::SubscribeTo(GameController::MSGMenuEntered,
                                          [this](const BaseMessage&) { OnMenuEntered(); });
}

void MenuRewards::OnDestroy() {
    subscriptions.Clear();
}

void MenuRewards::OnMenuEntered() {
    GameController* gc = GameController::Current();
    // With no run time there is nothing to hand out; the negated test also stops a NaN.
    if (gc == nullptr || !(gc->TimeRunning() > 0.0f))
        return;
    ProgressionUI* ui = panel.Get();
    if (ui != nullptr && ui->ProgressGauge) {
        ui->AnimateProgress();
        return;
    }
    gc->ClaimAllRewards();
}

}  // namespace game
