#pragma once
// A gauge that shows progress and can animate to a new value.

namespace game {

class IProgressbar {
public:
    virtual ~IProgressbar() = default;
    virtual void SetValue(float value) = 0;
    virtual float Value() const = 0;
    virtual void SetMaxValue(float value) = 0;
    virtual float MaxValue() const = 0;
    virtual void TransitionTo(float newValue, float transitionTime) = 0;
    virtual void StopTransition() = 0;
    virtual void ResetProgress() = 0;
};

}  // namespace game
