/*
 * Shows level, gauge and next reward from the profile, and replays the levels a run gained.
 * AnimateProgress sets curLevel and newLevel, then AnimationStep starts one gauge transition. When
 * it ends, the gauge calls TransitionEndEvent, which claims a reward, raises curLevel and starts
 * the next step, until both levels match. Initialize must run first, since it stores the
 * controller and binds that callback.
 */
#include "progression/ProgressionUI.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "progression/BaseReward.h"
#include "progression/ProgressionController.h"

namespace game {

void ProgressionUI::Initialize(GameController& gc) {
    gameCont = &gc;
    if (ProgressBar* gauge = ProgressGauge.Get()) {
        gauge->SetMaxValueQuietly(1.0f);
        // The callback keeps a handle instead of a bare this, so a transition that ends after the
        // panel is gone finds null and does nothing.
        const platform::Handle<ProgressionUI> self(this);
        gauge->OnTransitionEnd.Bind("ProgressionUI.TransitionEndEvent", [self] {
            if (ProgressionUI* ui = self.Get())
                ui->TransitionEndEvent();
        });
    }
}

int ProgressionUI::MaxLevel() const {
    const GameController* gc = gameCont.Get();
    // Without a controller the limit is 0, so ShowLevels prints "Max" for any level from 0 up.
    return gc && gc->ProgressController ? gc->ProgressController->MaxLevel : 0;
}

void ProgressionUI::ShowLevels(int level) {
    if (platform::Text* t = LevelText.Get())
        t->SetText(std::to_string(level));
    if (platform::Text* t = NextLevelText.Get())
        t->SetText(level >= MaxLevel() ? std::string("Max") : std::to_string(level + 1));
}

void ProgressionUI::ShowCurrentProgress() {
    GameController* gc = gameCont.Get();
    if (gc == nullptr)
        return;
    const int level = gc->Profile().Level()->Value();
    ShowLevels(level);
    if (ProgressBar* gauge = ProgressGauge.Get())
        gauge->SetValue(std::min(gc->NormalizedProgress(), gauge->MaxValue()));
    ShowNextLevelReward(level);
}

void ProgressionUI::ShowNextLevelReward(int level) {
    const GameController* gc = gameCont.Get();
    BaseReward* reward = nullptr;
    // GetNextReward skips levels with no reward, so `at` can lie several levels ahead, and the
    // text names that level.
    const int at =
        gc && gc->ProgressController ? gc->ProgressController->GetNextReward(level, reward) : -1;
    platform::UiImage* icon = NextRewardIcon.Get();
    if (at < 0 || reward == nullptr) {
        if (icon != nullptr) {
            icon->sprite = nullptr;
            icon->SetEnabled(false);
        }
        if (platform::Text* t = NextRewardText.Get())
            t->SetText("");
        return;
    }
    if (icon != nullptr) {
        icon->sprite = reward->Icon;
        icon->SetEnabled(true);
    }
    if (platform::Text* t = NextRewardText.Get())
        t->SetText(std::to_string(at) + " lvl " + reward->Prefix);
    if (platform::UiImage* face = NextRewardFaceBackground.Get()) {
        face->SetEnabled(reward->FaceItem());
    }
}

void ProgressionUI::AnimateProgress() {
    GameController* gc = gameCont.Get();
    if (gc == nullptr)
        return;
    // From start level 3 to profile level 5, the gauge fills at 3 and at 4, claiming one reward
    // each time, then moves to the leftover progress at 5.
    curLevel = gc->StartGameLevel;
    newLevel = gc->Profile().Level()->Value();
    AnimationStep();
}

void ProgressionUI::AnimationStep() {
    platform::Log::Info("AnimationStep cur " + std::to_string(curLevel) + "  new " +
                        std::to_string(newLevel));
    ShowLevels(curLevel);
    if (ProgressBar* gauge = ProgressGauge.Get()) {
        const GameController* gc = gameCont.Get();
        const float target = curLevel < newLevel ? 1.0f : (gc ? gc->NormalizedProgress() : 0.0f);
        gauge->TransitionTo(target, 1.0f);
    }
    ShowNextLevelReward(curLevel);
}

void ProgressionUI::TransitionEndEvent() {
    platform::Log::Info("transition end");
    // The last transition, to the leftover progress, ends here and claims nothing.
    if (curLevel >= newLevel)
        return;
    if (GameController* gc = gameCont.Get())
        gc->ClaimNextReward();
    ++curLevel;
    if (newLevel >= curLevel) {
        // The gauge has just been filled for the old level, so it is reset before the next step
        // starts its transition.
        if (ProgressBar* gauge = ProgressGauge.Get())
            gauge->ResetProgress();
        AnimationStep();
    }
}

}  // namespace game
