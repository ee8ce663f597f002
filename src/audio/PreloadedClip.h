#pragma once
// A clip the sound manager keeps loaded, with how many times it was asked to load it.

#include "platform/audio/AudioClip.h"

namespace game {

struct PreloadedClip {
    platform::AudioClipPtr clip;
    int level = 1;
};

}  // namespace game
