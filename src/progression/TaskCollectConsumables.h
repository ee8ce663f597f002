#pragma once
// Counts pickups (2002) of one ConsumableType, or all of them with Type 0 (Any).

#include "progression/DailyTask.h"

namespace game {

class TaskCollectConsumables : public DailyTask {
public:
    int Type = 0;

    using DailyTask::Initialize;
    void Initialize(DailyTaskManager& manager) override;
};

}  // namespace game
