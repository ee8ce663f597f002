#pragma once
// One entry of the daily task pool: which kind of task, what it counts and pays. The
// manager builds a live task object from it.

#include <string>

#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "progression/TaskModifications.h"

namespace game {

class BaseReward;

enum class DailyTaskKind : int {
    CollectConsumables = 0,
    LongRun = 1,
    OpenBoxes = 2,
    RunCloseToEnemy = 3
};

struct DailyTaskTemplate {
    DailyTaskKind kind = DailyTaskKind::LongRun;
    std::string TaskName;
    platform::SpritePtr Icon;
    int MaxProgress = 1;
    std::string TaskDisplayName;
    std::string Description;
    platform::Handle<BaseReward> Reward;
    TaskModifications Modifiers;
    int consumableType = 0;  // CollectConsumables: the ConsumableType counted, 0 any
    std::string EnemyName;   // RunCloseToEnemy
};

}  // namespace game
