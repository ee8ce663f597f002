/*
 * Builds a keyframe curve and samples it. The constructor and the factories all put their keys in
 * through AddKey, which keeps key times finite and strictly increasing. Evaluate depends on both:
 * its binary search needs the order, and its division needs two neighbouring keys never to share a
 * time.
 */
#include "platform/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

FloatCurve::FloatCurve(std::span<const Key> keys) {
    keys_.reserve(keys.size());
    for (const Key& key : keys)
        AddKey(key);
}

FloatCurve FloatCurve::Linear(float t0, float v0, float t1, float v1) {
    FloatCurve curve;
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    curve.AddKey({t0, v0, slope, slope});
    curve.AddKey({t1, v1, slope, slope});
    return curve;
}

FloatCurve FloatCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    FloatCurve curve;
    curve.AddKey({t0, v0, 0.0f, 0.0f});
    curve.AddKey({t1, v1, 0.0f, 0.0f});
    return curve;
}

FloatCurve FloatCurve::Constant(float t0, float t1, float value) {
    return EaseInOut(t0, value, t1, value);
}

bool FloatCurve::AddKey(Key key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
        !std::isfinite(key.outTangent)) {
        Log::Warning("FloatCurve: key with a non-finite field ignored");
        return false;
    }
    // Finds the first key that is not earlier than the new one. It either has the same time and is
    // overwritten, or marks the insertion point, which may be the end.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        keys_.insert(at, key);
    }
    return true;
}

float FloatCurve::Evaluate(float t) const {
    if (keys_.empty())
        return 0.0f;
    // Written so that a NaN t falls into the first branch.
    if (!(t > keys_.front().time))
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;

    // First key strictly after t; it is neither the first nor past the end here.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float time, const Key& k) { return time < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    // Greater than zero, since neighbouring key times differ. Tangents are slopes per time unit
    // while s runs from 0 to 1, so the sum below scales them by dt. For EaseInOut(0, 0, 1, 1) at t
    // = 0.25 only h01 contributes: -2 * 0.015625 + 3 * 0.0625 = 0.15625.
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace platform
