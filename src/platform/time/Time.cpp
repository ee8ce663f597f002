/*
 * Advances the shared clocks once per frame; a negative or non-finite delta counts as no time.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Time::SetTimeScale(float scale) {
    timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

void Time::SetFixedStep(float step) {
    if (std::isfinite(step) && step > 0.0f)
        fixedStep_ = step;
}

void Time::BeginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0)
        realDelta = 0.0;
    realTime_ += realDelta;
    // A 2 s stall adds 2 to the real time, but the unscaled delta is 1/3 and, at scale 0.5, game
    // time gains 1/6.
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(realDelta, maxDeltaTime_));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    gameTime_ = 0.0;
    realTime_ = 0.0;
    fixedStep_ = 1.0f / 60.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

}  // namespace platform
