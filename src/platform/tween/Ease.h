#pragma once
// The built-in easing shapes of tweens. A custom shape is a FloatCurve (see Tween::SetEase).

namespace platform {

enum class Ease {
    Linear,       // constant speed
    InOut,        // cubic in-out: gentle start and stop, for pans and UI moves
    StrongInOut,  // quintic in-out: a slower start and a harder rush through the middle
};

// The eased progress for t in [0, 1]; t outside is clamped, NaN counts as 0.
// Every shape maps 0 to exactly 0 and 1 to exactly 1, and the in-out shapes are point
// symmetric around (0.5, 0.5): f(1 - t) == 1 - f(t).
float EvaluateEase(Ease ease, float t);

}  // namespace platform
