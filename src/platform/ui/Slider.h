#pragma once
// A UI slider: a value between a minimum and a maximum that the player drags. Setting the
// value clamps it (and rounds it with whole numbers) and tells the listeners when it
// changed.

#include "platform/events/Event.h"
#include "platform/object/Component.h"

namespace platform {

class Slider : public Component {
public:
    Event<float> OnValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Keeps the value inside the new range (notifying when that moves it).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;

private:
    float Constrain(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace platform
