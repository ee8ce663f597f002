#pragma once
// The level panel: the level, the next level (or "Max"), the gauge and the next reward.
// After a run it animates from the level the run started at: each level gained fills the
// gauge once and hands out one queued reward when it is full, so the rewards arrive one by
// one; the last step fills the gauge to the leftover progress. Every part is optional.

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/ProgressBar.h"

namespace game {

class GameController;

class ProgressionUI : public platform::Component {
public:
    platform::Handle<ProgressBar> ProgressGauge;
    platform::Handle<platform::Text> LevelText;
    platform::Handle<platform::Text> NextLevelText;
    platform::Handle<platform::Text> NextRewardText;
    platform::Handle<platform::UiImage> NextRewardIcon;
    platform::Handle<platform::UiImage> NextRewardFaceBackground;

    void Initialize(GameController& gc);
    void Reset() { ShowCurrentProgress(); }
    void ShowCurrentProgress();
    void AnimateProgress();
    void ShowNextLevelReward(int level);
    bool Animating() const { return curLevel != newLevel; }

private:
    void AnimationStep();
    void TransitionEndEvent();
    void ShowLevels(int level);
    int MaxLevel() const;

    platform::Handle<GameController> gameCont;
    int curLevel = 0;
    int newLevel = 0;
};

}  // namespace game
