#pragma once
// Counts seconds of running (1003).

#include "progression/DailyTask.h"

namespace game {

class TaskLongRun : public DailyTask {
public:
    using DailyTask::Initialize;
    void Initialize(DailyTaskManager& manager) override;
};

}  // namespace game
