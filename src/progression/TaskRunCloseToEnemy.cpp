/*
 * Adds one point for each MSGEnemyIsClose message whose string payload matches EnemyName, letter
 * case aside; a message without a string is ignored.
 */
#include "progression/TaskRunCloseToEnemy.h"

#include <algorithm>
#include <cctype>

#include "cat/EnemyProximitySensor.h"
#include "core/GameBus.h"

namespace game {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative char values, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void TaskRunCloseToEnemy::Initialize(DailyTaskManager& manager) {
    DailyTask::Initialize(manager);
    disposables +=
        GameBus::SubscribeTo(EnemyProximitySensor::MSGEnemyIsClose, [this](const BaseMessage& m) {
            const auto* name = m.DataAs<std::string>();
            if (name != nullptr && SameIgnoringCase(*name, EnemyName))
                ApplyProgress(1);
        });
}

}  // namespace game
