#pragma once
// The level progression: a run's whole seconds become level progress, each level needs more
// points than the one before, and reaching level k+1 queues element k of the reward
// sequence (a null element: no reward) on the game controller. A data asset the controller
// holds; its numbers come from content and are checked there.

#include <vector>

#include "platform/object/Object.h"

namespace game {

class BaseReward;
class GameController;

class ProgressionController {
public:
    virtual ~ProgressionController() = default;

    int MaxLevel = 30;
    std::vector<platform::Handle<BaseReward>> RewardSequence;
    int BaseNextLevelValue = 60;
    int NextLevelMultiplier = 1;

    // Points from `level` to `level`+1: base x m x (1 + m x (level-1)), worked out wide and
    // kept within 1..2147483647, so normalized progress never divides by zero.
    virtual int GetValueForLevel(int level) const;
    // Adds points to the controller's profile, raising the level (each level queues its
    // reward in order) and writing level and progress. From MaxLevel (or above, for a
    // stored level past a shortened table) nothing changes; progress left at the top is
    // dropped.
    virtual void AddProgress(GameController& controller, int progressValue);
    // Queues element level-1 for reaching `level`, when the sequence has one.
    void GainLevelReward(GameController& controller, int level);
    void GainReward(GameController& controller, BaseReward* reward);
    // The next level above `level` (below MaxLevel) whose reward is set, with it; -1 and
    // null when there is none.
    int GetNextReward(int level, BaseReward*& reward) const;
};

}  // namespace game
