#pragma once
// Names a group of the audio mixer. Master is always there; the game adds its own (music,
// sounds). Groups are flat: a source sounds through exactly one group, Master by default,
// and one group's settings never apply on top of another's.

#include <cstdint>

namespace platform {

enum class MixerGroupId : std::uint8_t { Master = 0 };

// What an exposed parameter drives on its group.
enum class MixerParameter : std::uint8_t {
    VolumeDb,  // the group's volume in decibels: 0 is unity, -80 and below is silence
    Pitch,     // the group's playback-rate factor: 1 is unchanged, 0.5 an octave down
};

}  // namespace platform
