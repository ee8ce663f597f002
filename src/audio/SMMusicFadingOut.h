#pragma once
// A track the sound manager is fading out: from StartVolume to silence over FadingTime.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/object/Object.h"

namespace game {

struct SMMusicFadingOut {
    std::string _name;
    platform::Handle<platform::AudioSource> Source;
    float Timer = 0.0f;
    float FadingTime = 0.0f;
    float StartVolume = 0.0f;
    float StartPitch = 1.0f;
};

}  // namespace game
