#pragma once
// A named goal: progress counts up to a maximum, finishing happens once, and the reward is
// collected once (a second collect is refused, so it never pays twice). Daily tasks are the
// kind the game uses; they override saving and finishing.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"

namespace game {

class BaseReward;
class GameController;

class Achiveable : public platform::Component {
public:
    platform::Handle<GameController> gameController;
    std::string TaskName;
    platform::SpritePtr Icon;
    int Progress = 0;
    int MaxProgress = 1;
    std::string TaskDisplayName;  // phrase names
    std::string Description;
    platform::Handle<BaseReward> Reward;

    bool Finished() const { return Progress >= MaxProgress; }
    bool Collected() const { return collected; }

    virtual void Initialize(GameController* controller);
    virtual void Deinitialize() {}
    virtual void FinishTask() {}
    // Marks it collected, then applies the reward; does nothing once collected.
    virtual void CollectReward();
    // The reward's claim with the stored (or given) controller, then dialog 102 with the
    // reward's picture and phrases. Nothing without a reward or controller.
    virtual void ApplyReward();
    virtual void ApplyReward(GameController* controller);
    // Nothing once finished; otherwise adds (stopping at the int limit), saves, and
    // finishes when the maximum is reached.
    virtual void ApplyProgress(int progressValue);
    virtual void SaveTask() {}
    virtual void SaveProgress() {}
    virtual void ResetProgress();

protected:
    bool collected = false;
};

}  // namespace game
