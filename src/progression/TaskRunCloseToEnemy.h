#pragma once
// Counts close calls (11000) with the enemy whose object name is EnemyName, in any case.

#include <string>

#include "progression/DailyTask.h"

namespace game {

class TaskRunCloseToEnemy : public DailyTask {
public:
    std::string EnemyName;

    using DailyTask::Initialize;
    void Initialize(DailyTaskManager& manager) override;
};

}  // namespace game
