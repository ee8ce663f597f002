/*
 * Keeps colour keys in a vector sorted by time with no duplicate times, so that both insertion and
 * lookup can use binary search.
 */
#include "platform/particles/ColorGradient.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColorGradient::ColorGradient(std::span<const Key> keys) {
    for (const Key& k : keys)
        AddKey(k);
}

ColorGradient ColorGradient::Between(Color a, Color b) {
    ColorGradient g;
    g.AddKey({0.0f, a});
    g.AddKey({1.0f, b});
    return g;
}

bool ColorGradient::AddKey(Key key) {
    if (!std::isfinite(key.time))
        return false;
    key.time = std::clamp(key.time, 0.0f, 1.0f);
    // The first key not earlier than the new one: a key with the same time can only be here, and
    // otherwise this is the insertion point.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
    return true;
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty())
        return Color::White();
    // Written as a negation so that a NaN t also takes the first key's colour.
    if (!(t > keys_.front().time))
        return keys_.front().color;
    if (t >= keys_.back().time)
        return keys_.back().color;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float value, const Key& k) { return value < k.time; });
    // The early returns leave t strictly between the first and last times, so both neighbours
    // exist. Keys at 0.2 and 0.6 with t at 0.3 give f = 0.25.
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return Color::Lerp(prev->color, next->color, f);
}

}  // namespace platform
