#pragma once
// The animated gauge of the level panel and the task rows: the fill of one or two images.
// A transition first grows the overlay (newly gained progress), pauses, then grows the main
// bar, on unscaled time so a frozen run does not stop it; OnTransitionEnd is invoked once
// when a timed transition completes (never for an instant one or a stopped one).

#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"
#include "progression/IProgressbar.h"

namespace game {

class ProgressBar : public platform::Component, public IProgressbar {
public:
    platform::Handle<platform::UiImage> BarImage;
    platform::Handle<platform::UiImage> CurrentProgressImage;
    bool ShowCurrentProgress = false;
    float CurrentProgressHideDelay = 0.3f;
    platform::PlainEvent OnTransitionEnd;

    // While a transition runs: its target.
    float Value() const override { return inTransition ? transitionValue : value; }
    void SetValue(float v) override;
    float MaxValue() const override { return maxValue; }
    void SetMaxValue(float v) override;
    // Sets the maximum without drawing (the panel's set-up).
    void SetMaxValueQuietly(float v) { maxValue = v; }
    void TransitionTo(float newValue, float transitionTime) override;
    void StopTransition() override;
    void ResetProgress() override;
    void Repaint();
    bool InTransition() const { return inTransition; }
    int Step() const { return transitionStep; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool inTransition = false;
    float value = 0.0f;
    float transitionValue = 0.0f;
    float transitionSpeed = 0.0f;
    float maxValue = 1.0f;
    int transitionStep = 2;
    float transitionFromValue = 0.0f;
    float timer = 0.0f;
};

}  // namespace game
