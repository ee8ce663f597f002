#pragma once
// Pulses a UI image (the GUI's boost icon) between two colours for ever, on game time, so
// the icon stands still while the game is frozen.

#include "platform/math/Color.h"
#include "platform/math/FloatCurve.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"

namespace game {

class BlinkingBonus : public platform::Component {
public:
    platform::Color fadeColor{1.0f, 1.0f, 1.0f, 0.35f};
    platform::Color baseColor = platform::Color::White();
    float period = 0.5f;
    platform::FloatCurve ease;                // empty: linear
    platform::Handle<platform::UiImage> img;  // its own image, found when created

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
