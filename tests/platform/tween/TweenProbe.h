#pragma once
// Records what one tween did: every value its setter got and how it ended.

#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::test {

struct TweenProbe {
    std::vector<float> values;
    int completed = 0;
    int stopped = 0;
    // How many values had been set when the completion ran (checks the order).
    std::size_t valuesAtCompletion = 0;

    std::function<void(float)> Setter() {
        return [this](float v) { values.push_back(v); };
    }
    // Hooks the completion and stop callbacks of `tween` to this probe.
    Tween Watch(Tween tween) {
        tween
            .OnComplete([this] {
                ++completed;
                valuesAtCompletion = values.size();
            })
            .OnStop([this] { ++stopped; });
        return tween;
    }
    float Last() const { return values.empty() ? -1.0f : values.back(); }
};

}  // namespace platform::test
