/*
 * Turns the animator's state time into a pulse from 0 to 1 and blends the button's colour and the
 * sparkles by it. The blend starts from the colour read at creation, so nothing builds up from
 * frame to frame. When the state ends, one more pass with pulse 0 restores the resting look, and
 * later frames return early.
 */
#include "ui/TutorialHighlight.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "ui/Tutorial.h"

namespace game {
namespace {

constexpr platform::Color kWarm{1.0f, 0.9f, 0.55f, 1.0f};

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float TutorialHighlight::PulseAt(float seconds) {
    const float phase = 2.0f * std::numbers::pi_v<float> * seconds / kPeriod;
    // With a period of 1.2 s, 0.3 s is a quarter turn and gives 0.5, and 0.6 s is a half turn and
    // gives 1.
    return 0.5f * (1.0f - std::cos(phase));
}

void TutorialHighlight::OnCreate() {
    animator = gameObject().GetComponent<platform::Animator>();
    button = gameObject().GetComponent<platform::Button>();
    // Read before the first pulse, since OnLateUpdate overwrites normalColor.
    if (const platform::Button* b = button.Get())
        restColor = b->normalColor;
}

void TutorialHighlight::OnLateUpdate() {
    const platform::Animator* a = animator.Get();
    const bool on =
        a != nullptr && a->IsActiveAndEnabled() && a->IsInState(Tutorial::kHighlightState);
    // In the first frame after the highlight, shining is still true, so that frame goes on and
    // resets everything.
    if (!on && !shining)
        return;
    shining = on;
    const float pulse = on ? PulseAt(static_cast<float>(a->StateTime())) : 0.0f;
    if (platform::Button* b = button.Get()) {
        b->normalColor = {Mix(restColor.r, kWarm.r, pulse), Mix(restColor.g, kWarm.g, pulse),
                          Mix(restColor.b, kWarm.b, pulse), restColor.a};
        b->ShowState();
    }
    // The scale runs from 1 to 1.35 while the alpha below runs from 0.55 to 1.
    const float size = 1.0f + 0.35f * pulse;
    for (const auto& sparkle : sparkles) {
        platform::UiImage* image = sparkle.Get();
        if (image == nullptr)
            continue;
        if (image->gameObject().ActiveSelf() != on)
            image->gameObject().SetActive(on);
        image->color.a = 0.55f + 0.45f * pulse;
        image->transform().SetLocalScale({size, size, 1.0f});
    }
}

}  // namespace game
