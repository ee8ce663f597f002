#pragma once

#include <cstdint>

namespace game {

// The two sets of music the sound manager schedules from.
enum class SoundtrackType : std::int32_t {
    INTRO = 0,
    GAMEPLAY = 1,
};

}  // namespace game
