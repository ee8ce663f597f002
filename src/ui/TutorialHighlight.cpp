#include "ui/TutorialHighlight.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/ui/UiImage.h"
#include "ui/Tutorial.h"

namespace game {

float TutorialHighlight::ScaleAt(float seconds) {
    const float phase = 2.0f * std::numbers::pi_v<float> * seconds / kPeriod;
    return 1.0f + kSwell * 0.5f * (1.0f - std::cos(phase));
}

void TutorialHighlight::OnCreate() {
    animator = gameObject().GetComponent<platform::Animator>();
}

void TutorialHighlight::OnLateUpdate() {
    const platform::Animator* a = animator.Get();
    const bool on =
        a != nullptr && a->IsActiveAndEnabled() && a->IsInState(Tutorial::kHighlightState);
    const float t = on ? static_cast<float>(a->StateTime()) : 0.0f;
    const float scale = on ? ScaleAt(t) : 1.0f;
    transform().SetLocalScale({scale, scale, 1.0f});
    for (const auto& sparkle : sparkles) {
        platform::UiImage* image = sparkle.Get();
        if (image == nullptr)
            continue;
        if (image->gameObject().ActiveSelf() != on)
            image->gameObject().SetActive(on);
        image->color.a = on ? 0.4f + 0.6f * (scale - 1.0f) / kSwell : 0.0f;
    }
}

}  // namespace game
