/*
 * Draws value / maxValue as the fill of one or two images and animates it in steps. Step 0 grows
 * the overlay, step 1 waits and step 2 grows the main bar; without an overlay a transition starts
 * at step 2. TransitionTo sets up the run, OnUpdate advances it and Repaint picks the image that
 * belongs to the step.
 */
#include "progression/ProgressBar.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void ProgressBar::OnStart() {
    if (!ShowCurrentProgress) {
        if (platform::UiImage* overlay = CurrentProgressImage.Get())
            overlay->gameObject().SetActive(false);
    }
}

// Capped at the maximum only; a negative value passes through.
void ProgressBar::SetValue(float v) {
    value = std::min(v, maxValue);
    Repaint();
}

void ProgressBar::SetMaxValue(float v) {
    maxValue = v;
    Repaint();
}

// Does nothing while the maximum is 0 or less, which also avoids the division.
void ProgressBar::Repaint() {
    platform::UiImage* bar = BarImage.Get();
    if (bar == nullptr || maxValue <= 0.0f)
        return;
    const float fill = value / maxValue;
    platform::UiImage* overlay = CurrentProgressImage.Get();
    if (!inTransition) {
        bar->SetFillAmount(fill);
        if (ShowCurrentProgress && overlay != nullptr)
            overlay->SetFillAmount(fill);
    }
    if (transitionStep == 2 && inTransition)
        bar->SetFillAmount(fill);
    if (transitionStep == 0 && overlay != nullptr)
        overlay->SetFillAmount(fill);
}

void ProgressBar::TransitionTo(float newValue, float transitionTime) {
    platform::Log::Info("TransitionTo");
    // A running transition jumps to its target first, so the new one starts from there.
    if (inTransition)
        StopTransition();
    if (!(transitionTime > 0.0f)) {
        value = std::min(maxValue, newValue);
        Repaint();
        return;
    }
    transitionFromValue = value;
    transitionValue = std::min(maxValue, newValue);
    // Units per second: from 2 to 5 in 1.5 seconds is 2. Each growing step takes the full time, so
    // with an overlay and a 0.3 delay the whole run lasts about 3.3 seconds.
    transitionSpeed = (transitionValue - value) / transitionTime;
    transitionStep = ShowCurrentProgress && CurrentProgressImage ? 0 : 2;
    inTransition = true;
}

// Ends at the target, not at the point reached, and does not invoke OnTransitionEnd.
void ProgressBar::StopTransition() {
    if (!inTransition)
        return;
    inTransition = false;
    value = transitionValue;
    transitionStep = 2;
    Repaint();
}

void ProgressBar::ResetProgress() {
    value = 0.0f;
    transitionStep = 2;
    transitionFromValue = 0.0f;
    inTransition = false;
    // The fills are set directly because Repaint would skip them without a positive maximum.
    if (platform::UiImage* bar = BarImage.Get())
        bar->SetFillAmount(0.0f);
    if (platform::UiImage* overlay = CurrentProgressImage.Get())
        overlay->SetFillAmount(0.0f);
}

void ProgressBar::OnUpdate() {
    if (!inTransition)
        return;
    const float step = platform::Time::UnscaledDeltaTime();
    switch (transitionStep) {
        case 0:
            value += step * transitionSpeed;
            if (value < transitionValue) {
                Repaint();
            } else {
                if (platform::UiImage* overlay = CurrentProgressImage.Get();
                    overlay && maxValue > 0)
                    overlay->SetFillAmount(transitionValue / maxValue);
                // Back to the start, so the main bar covers the same stretch the overlay just did.
                value = transitionFromValue;
                timer = CurrentProgressHideDelay;
                transitionStep = 1;
            }
            break;
        case 1:
            timer -= step;
            if (timer <= 0.0f)
                transitionStep = 2;
            break;
        default:
            value += step * transitionSpeed;
            if (value < transitionValue) {
                Repaint();
            } else {
                value = transitionValue;
                if (platform::UiImage* bar = BarImage.Get(); bar && maxValue > 0)
                    bar->SetFillAmount(transitionValue / maxValue);
                // Cleared before the event, so a listener can start the next transition from its
                // callback.
                inTransition = false;
                OnTransitionEnd.Invoke();
            }
            break;
    }
}

}  // namespace game
