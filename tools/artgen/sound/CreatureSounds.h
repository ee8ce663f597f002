#pragma once
// The voices of the dogs and the cat: a bite, a crossing dog's run with barks, a sleeping
// dog's growl into a bark, and a meow. Mono at the effects' rate, peaking at -1 dBFS.

#include "sound/SoundBuffer.h"

namespace artgen {

class CreatureSounds {
public:
    static SoundBuffer Bite();
    static SoundBuffer DogRun();
    static SoundBuffer DogWake();
    static SoundBuffer Meow();
};

}  // namespace artgen
