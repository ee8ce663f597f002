/*
 * Adds one point for each MSGItemConsumed message whose int payload equals Type; with Type 0 a
 * message without a payload counts too.
 */
#include "progression/TaskCollectConsumables.h"

#include "core/GameBus.h"
#include "pickups/Consumable.h"

namespace game {

void TaskCollectConsumables::Initialize(DailyTaskManager& manager) {
    DailyTask::Initialize(manager);
    disposables += GameBus::SubscribeTo(Consumable::MSGItemConsumed, [this](const BaseMessage& m) {
        const int* type = m.DataAs<int>();
        if (Type == 0 || (type != nullptr && *type == Type))
            ApplyProgress(1);
    });
}

}  // namespace game
