/*
 * Adds one point for each MSGSecondPassed message, through a subscription kept in disposables once
 * the base class is initialized.
 */
#include "progression/TaskLongRun.h"

#include "core/GameBus.h"
#include "core/GameController.h"

namespace game {

void TaskLongRun::Initialize(DailyTaskManager& manager) {
    DailyTask::Initialize(manager);
    disposables += GameBus::SubscribeTo(GameController::MSGSecondPassed,
                                        [this](const BaseMessage&) { ApplyProgress(1); });
}

}  // namespace game
