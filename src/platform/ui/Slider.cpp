/*
 * Passes new values through Constrain and raises OnValueChanged only if the result differs from
 * the stored value. Changing the range or the rounding sends the current value through SetValue
 * again, so that can notify too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Constrain(float v) const {
    // NaN would pass through the clamp unchanged; infinities of either sign also become the
    // minimum.
    if (!std::isfinite(v))
        v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max))
        return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    const float constrained = Constrain(v);
    if (constrained == value_)
        return;
    value_ = constrained;
    OnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

}  // namespace platform
