#pragma once
// The soundtrack: short pieces with melody, chords, bass and drums, composed from a chord
// progression and a seed. Each piece is a whole number of bars long and is rendered on a
// looping canvas, so notes ringing past the end sound on at its start: the last sample
// flows into the first. The first and last few milliseconds are faded, so a piece can also
// follow any other piece back to back without a click. Stereo, 22.05 kHz.

#include <string>
#include <vector>

#include "sound/SoundBuffer.h"

namespace artgen {

class MusicComposer {
public:
    enum class Style { Lounge, Chip };
    enum class Set { Intro, Gameplay };

    struct Plan {
        std::string name;
        Set set = Set::Intro;
        Style style = Style::Lounge;
        float bpm = 100.0f;
        int bars = 16;
        int key = 60;                  // midi note of the tonic in the chord register
        std::vector<int> progression;  // scale degree of each bar's chord, 0-based, cycled
        unsigned seed = 1;
    };
    static constexpr int kRate = 22050;

    // The game's pieces: two intro (menus) and three gameplay tracks.
    static std::vector<Plan> Plans();
    // Renders a plan; the same plan always gives the same samples.
    static SoundBuffer Compose(const Plan& plan);
    static double Seconds(const Plan& plan) { return plan.bars * 4.0 * 60.0 / plan.bpm; }
};

}  // namespace artgen
