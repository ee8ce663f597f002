/*
 * Adds one point for each MSGBoxOpened message, whatever its payload, through a subscription kept
 * in disposables.
 */
#include "progression/TaskOpenBoxes.h"

#include "core/GameBus.h"
#include "pickups/Consumable.h"

namespace game {

void TaskOpenBoxes::Initialize(DailyTaskManager& manager) {
    DailyTask::Initialize(manager);
    disposables += GameBus::SubscribeTo(Consumable::MSGBoxOpened,
                                        [this](const BaseMessage&) { ApplyProgress(1); });
}

}  // namespace game
