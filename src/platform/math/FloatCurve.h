#pragma once
// A value over time given by keyframes, interpolated with cubic Hermite segments.
//
// Used as the custom ease of a tween (evaluated over [0, 1]) and as the game's
// speed-over-time curve. Keys are kept sorted by time; at most one key per time.
// Tangents are slopes in value units per time unit: a key's in-tangent shapes the
// segment arriving at it, its out-tangent the segment leaving it.

#include <span>
#include <vector>

namespace platform {

class FloatCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    FloatCurve() = default;
    // Adds every key through AddKey (so unsorted input is fine, bad keys are skipped).
    explicit FloatCurve(std::span<const Key> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
    // If t0 == t1 the curve holds a single key with v1.
    static FloatCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped move from (t0, v0) to (t1, v1) with flat (zero) tangents at both ends.
    static FloatCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Holds `value` between t0 and t1 (and, being clamped, everywhere).
    static FloatCurve Constant(float t0, float t1, float value);

    // Inserts a key at its sorted place; a key at a time already present replaces that one.
    // Keys with a non-finite field are refused: a warning is logged and false returned
    // (curves may come from data files, and a NaN time would break the ordering).
    bool AddKey(Key key);
    void Clear() { keys_.clear(); }

    // The curve's value at time t: 0 with no keys, the key's value with one key, the first
    // or last key's value before the first or after the last key (also for a NaN t), and
    // Hermite interpolation in between. Never allocates.
    float Evaluate(float t) const;

    std::span<const Key> Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the first / last key; 0 for an empty curve.
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
};

}  // namespace platform
