#pragma once
// Bobs a pickup's picture: from where it rests to that position + shift and back, for ever,
// on game time. The resting position is the one it had when created, so a copy that comes
// back from the pool bobs around its own place, not around where its last life left it.

#include "platform/math/FloatCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace game {

class BouncingBonus : public platform::Component {
public:
    platform::Vec3 shift{0.0f, 0.04f, 0.0f};
    float period = 0.6f;
    platform::FloatCurve ease;  // empty: linear

    platform::Vec3 RestingPosition() const { return resting; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Vec3 resting{};
};

}  // namespace game
