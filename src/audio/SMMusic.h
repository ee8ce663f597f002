#pragma once
// The music track the sound manager counts as current, with its fade-in.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/object/Object.h"

namespace game {

struct SMMusic {
    std::string _name;
    platform::Handle<platform::AudioSource> Source;
    float Timer = 0.0f;
    float FadingTime = 0.0f;
    float TargetVolume = 1.0f;
    float TargetPitch = 1.0f;
    bool FadingIn = false;
    double startTime = 0.0;
};

}  // namespace game
