#pragma once
// Which clock a self-updating component follows. Scaled time stands still while the game is
// frozen (time scale 0); unscaled time keeps running, for what must move while frozen (menus,
// hit flashes, the game-over screen).

#include "platform/time/Time.h"

namespace platform {

enum class TimeMode { Scaled, Unscaled };

// This frame's delta on the chosen clock (see Time.h).
inline float FrameDelta(TimeMode mode) {
    return mode == TimeMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

}  // namespace platform
