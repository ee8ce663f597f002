#include "platform/tween/Ease.h"

namespace platform {
namespace {

// The in-out family: t^n scaled into the first half, mirrored into the second.
template <int N>
float PowerInOut(float t) {
    if (t < 0.5f) {
        float p = 1.0f;
        for (int i = 0; i < N; ++i)
            p *= t;
        return p * static_cast<float>(1 << (N - 1));
    }
    const float u = 2.0f - 2.0f * t;
    float p = 1.0f;
    for (int i = 0; i < N; ++i)
        p *= u;
    return 1.0f - p * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOut:
            return PowerInOut<3>(t);
        case Ease::StrongInOut:
            return PowerInOut<5>(t);
    }
    return t;
}

}  // namespace platform
