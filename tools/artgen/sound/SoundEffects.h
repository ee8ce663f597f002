#pragma once
// The game's sound effects, synthesised: mono, 44.1 kHz, peaks at -1 dBFS, ends faded.
// Names are the clip names the game plays ("Sounds/<name>").

#include <string>
#include <vector>

#include "sound/SoundBuffer.h"

namespace artgen {

class SoundEffects {
public:
    struct Effect {
        std::string name;
        std::string kind;  // ui, hit, coin, pickup, box, dog, progress, cat, effect
        SoundBuffer sound;
    };
    static constexpr int kRate = 44100;

    // Every effect, in a fixed order; the same on every run.
    static std::vector<Effect> MakeAll();
};

}  // namespace artgen
