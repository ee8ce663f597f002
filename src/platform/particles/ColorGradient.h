#pragma once
// Colour over a particle's life: keys at times 0..1 (the fraction of its lifetime), blended
// linearly in between and held before the first and after the last key. A particle's
// colour is its start colour times the gradient, channel by channel, so a gradient from
// white to transparent white fades any start colour out.

#include <span>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class ColorGradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    ColorGradient() = default;
    // Adds every key through AddKey.
    explicit ColorGradient(std::span<const Key> keys);
    // From a at 0 to b at 1.
    static ColorGradient Between(Color a, Color b);

    // Keeps the keys sorted by time; a key at a time already present replaces it. Times are
    // clamped to [0, 1]; a non-finite time is refused (false).
    bool AddKey(Key key);

    // White with no keys. Never allocates.
    Color Evaluate(float t) const;
    std::span<const Key> Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;
};

}  // namespace platform
