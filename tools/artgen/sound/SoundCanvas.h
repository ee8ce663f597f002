#pragma once
// A sound being synthesised: tones are added at times; a looping canvas wraps whatever
// runs past its end round to its start, so its last sample flows into its first. Mastering
// removes any DC offset, sets the peak level and softens the very ends.

#include "sound/SoundBuffer.h"
#include "sound/Tone.h"

namespace artgen {

class SoundCanvas {
public:
    // `seconds` long (at least one frame). A non-looping canvas drops what runs past the end.
    SoundCanvas(int sampleRate, int channels, double seconds, bool looping);

    int Rate() const { return buffer_.sampleRate; }
    double Seconds() const { return buffer_.Seconds(); }

    // Adds the tone starting at `at` seconds (negative or beyond the end wraps when looping).
    void Add(const Tone& tone, double at);
    // Adds another canvas's sound (same channel count and rate) at `at` seconds, scaled.
    void Mix(const SoundBuffer& other, double at, float gain);

    // The finished sound: mean removed per channel, peak scaled to `peakDb` dBFS (a silent
    // canvas stays silent), then raised-cosine fades of `fadeIn` / `fadeOut` seconds, which
    // leave the first and last samples at zero (and may move the mean a hair off zero).
    SoundBuffer Master(float peakDb, double fadeIn, double fadeOut) const;
    const SoundBuffer& Raw() const { return buffer_; }

private:
    void Put(long long frame, float left, float right);

    SoundBuffer buffer_;
    bool looping_;
};

}  // namespace artgen
