#pragma once
// Measurements that tell a clean sound from a faulty one: its peak (clipping), its DC
// offset, and whether the end of one sound flows into the start of another (or of itself,
// for a loop) without a click.

#include "sound/SoundBuffer.h"

namespace artgen {

class SoundMeasure {
public:
    // The largest absolute sample; 0 for an empty sound.
    static float Peak(const SoundBuffer& sound);
    // The largest absolute per-channel mean; 0 for an empty sound.
    static float DcOffset(const SoundBuffer& sound);
    // The largest per-channel step from the last frame of `a` to the first frame of `b`.
    static float Jump(const SoundBuffer& a, const SoundBuffer& b);
    // True when that step is no bigger than the steps the waveforms take on either side of
    // the join (twice the larger, plus a floor of about -50 dBFS): a click stands out from
    // its neighbours, a continuing waveform does not. Sounds with different channel counts
    // or fewer than two frames never flow.
    static bool FlowsInto(const SoundBuffer& a, const SoundBuffer& b);
    static bool LoopsCleanly(const SoundBuffer& sound) { return FlowsInto(sound, sound); }
};

}  // namespace artgen
