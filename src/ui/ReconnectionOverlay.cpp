/*
 * Switches the overlay's object on and off and derives its dots from the real time passed since it
 * was enabled.
 */
#include "ui/ReconnectionOverlay.h"

#include <string_view>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {
namespace {
constexpr std::string_view kDots[] = {"", ".", "..", "..."};
}

platform::GameObject& ReconnectionOverlay::Visuals() const {
    platform::GameObject* v = visuals.Get();
    return v != nullptr ? *v : gameObject();
}

void ReconnectionOverlay::ShowOverlay() {
    Visuals().SetActive(true);
}

void ReconnectionOverlay::HideOverlay() {
    Visuals().SetActive(false);
}

bool ReconnectionOverlay::Visible() const {
    return Visuals().ActiveInHierarchy();
}

void ReconnectionOverlay::OnEnable() {
    shownAt = platform::Time::RealTime();
    // No dot count equals -1, so the OnUpdate call below writes the text at once instead of
    // leaving old dots up.
    shownDots = -1;
    OnUpdate();
}

void ReconnectionOverlay::OnUpdate() {
    platform::Text* text = dots.Get();
    if (text == nullptr)
        return;
    const double elapsed = platform::Time::RealTime() - shownAt;
    // At 1.0 s, 1.0 / 0.4 = 2.5 is cut to 2 dots; at 1.7 s, 4.25 is cut to 4 and wraps to none.
    const int n = static_cast<int>(elapsed / kDotSeconds) % 4;
    if (n == shownDots)
        return;
    shownDots = n;
    text->SetText(kDots[n]);
}

}  // namespace game
