#include "progression/ProgressionController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameController.h"
#include "progression/BaseReward.h"

namespace game {

int ProgressionController::GetValueForLevel(int level) const {
    // int64 holds base x m x (1 + m x (level-1)) only for moderate factors; long double
    // keeps the product exact enough to clamp for any int input.
    const long double m = NextLevelMultiplier;
    const long double need = static_cast<long double>(BaseNextLevelValue) * m *
                             (1.0L + m * (static_cast<long double>(level) - 1.0L));
    const long double top = std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(std::clamp(need, 1.0L, top));
}

void ProgressionController::AddProgress(GameController& controller, int progressValue) {
    CatProfile& profile = controller.Profile();
    int level = profile.Level()->Value();
    if (level >= MaxLevel)
        return;
    // Wide: a stored progress near the int limit plus a run must not wrap.
    std::int64_t points =
        static_cast<std::int64_t>(std::max(0, progressValue)) + profile.NextLevelProgress();
    while (points >= GetValueForLevel(level)) {
        const int need = GetValueForLevel(level);
        ++level;
        GainLevelReward(controller, level);
        if (level >= MaxLevel) {
            points = 0;
            break;
        }
        points -= need;
    }
    points = std::clamp<std::int64_t>(points, 0, std::numeric_limits<std::int32_t>::max());
    profile.Level()->SetValue(level);
    profile.SetNextLevelProgress(static_cast<int>(points));
}

void ProgressionController::GainLevelReward(GameController& controller, int level) {
    // Element k is the reward for reaching level k+1, the last element included.
    if (level < 1 || level > static_cast<int>(RewardSequence.size()))
        return;
    GainReward(controller, RewardSequence[static_cast<std::size_t>(level - 1)].Get());
}

void ProgressionController::GainReward(GameController& controller, BaseReward* reward) {
    if (reward == nullptr)
        return;
    controller.RewardQueue.emplace_back(reward);
}

int ProgressionController::GetNextReward(int level, BaseReward*& reward) const {
    reward = nullptr;
    const int count = static_cast<int>(RewardSequence.size());
    if (count == 0 || level >= MaxLevel)
        return -1;
    // Candidate i is a level; its reward is element i-1.
    for (int i = std::max(1, level + 1); i <= MaxLevel && i <= count; ++i) {
        if (BaseReward* r = RewardSequence[static_cast<std::size_t>(i - 1)].Get()) {
            reward = r;
            return i;
        }
    }
    return -1;
}

}  // namespace game
