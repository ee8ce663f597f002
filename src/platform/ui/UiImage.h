#pragma once
// A UI picture: a sprite (or a plain colour without one) filling its RectTransform, tinted,
// optionally only partly filled (gauges, level bars). It is also what pointer presses hit:
// an enabled image with raycastTarget catches presses over its rectangle.

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical };

class UiImage : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    // Share shown from the left (horizontal) or the bottom (vertical), clamped to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Drawing only (presses still hit the upright rectangle): turned about the rectangle's
    // centre, degrees counter-clockwise, and the picture mirrored inside it. A mirror copying
    // world sprites into the UI needs both; flips apply to pictures without a slice border.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
