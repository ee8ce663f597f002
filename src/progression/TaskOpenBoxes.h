#pragma once
// Counts opened bonus boxes (2001).

#include "progression/DailyTask.h"

namespace game {

class TaskOpenBoxes : public DailyTask {
public:
    using DailyTask::Initialize;
    void Initialize(DailyTaskManager& manager) override;
};

}  // namespace game
