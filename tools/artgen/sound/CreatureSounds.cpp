/*
 * Synthesises short animal sounds by layering tones on a canvas of fixed length. Each public
 * function opens its own canvas, places voiced and noise tones at times in seconds, and hands the
 * mix to Done for mastering. The bark is shared, varied by pitch and noise seed. When timings
 * change, the last tone has to end within the canvas length.
 */
#include "sound/CreatureSounds.h"

#include <cmath>

#include "sound/SoundCanvas.h"
#include "sound/SoundEffects.h"

namespace artgen {

namespace {

constexpr int kRate = SoundEffects::kRate;

SoundBuffer Done(const SoundCanvas& c, float peakDb = -1.0f) {
    return c.Master(peakDb, 0.001, 0.008);
}

// One bark: a buzzy voice through a falling formant, with a breathy edge.
void Bark(SoundCanvas& c, double at, float pitch, unsigned seed) {
    // pitch scales only the sweep of the voice; the band stays at 1300 to 700 Hz, so barks of
    // different pitch keep a common timbre. At 0.8 the sweep runs from 416 to 240 Hz.
    Tone v;
    v.wave = Wave::Saw;
    v.freq = 520.0f * pitch;
    v.freqEnd = 300.0f * pitch;
    v.glide = 0.12f;
    v.gate = 0.11f;
    v.attack = 0.008f;
    v.decay = 0.08f;
    v.sustain = 0.3f;
    v.release = 0.05f;
    v.band = 1300.0f;
    v.bandEnd = 700.0f;
    v.bandQ = 1.6f;
    v.volume = 1.0f;
    c.Add(v, at);
    Tone breath;
    breath.wave = Wave::Noise;
    breath.band = 1800.0f;
    breath.bandQ = 1.2f;
    breath.gate = 0.07f;
    breath.decay = 0.04f;
    breath.release = 0.04f;
    breath.volume = 0.35f;
    breath.seed = seed;
    c.Add(breath, at);
}

}  // namespace

SoundBuffer CreatureSounds::Bite() {
    SoundCanvas c(kRate, 1, 0.45, false);
    Bark(c, 0.0, 0.8f, 5);
    // The snap comes at 0.12 s, just after the bark's gate of 0.11 s, and the growl follows
    // closely. The growl's gate and release end at 0.14 + 0.22 + 0.06 = 0.42 s, within the 0.45 s
    // canvas.
    Tone snap;
    snap.wave = Wave::Noise;
    snap.highpass = 1500.0f;
    snap.gate = 0.02f;
    snap.decay = 0.01f;
    snap.release = 0.01f;
    snap.volume = 0.9f;
    snap.seed = 7;
    c.Add(snap, 0.12);
    Tone growl;
    growl.wave = Wave::Saw;
    growl.freq = 110.0f;
    growl.freqEnd = 90.0f;
    growl.vibratoHz = 28.0f;
    growl.vibratoDepth = 1.5f;
    growl.gate = 0.22f;
    growl.attack = 0.02f;
    growl.decay = 0.2f;
    growl.sustain = 0.5f;
    growl.release = 0.06f;
    growl.lowpass = 900.0f;
    growl.volume = 0.45f;
    c.Add(growl, 0.14);
    return Done(c);
}

SoundBuffer CreatureSounds::DogRun() {
    SoundCanvas c(kRate, 1, 1.7, false);
    for (int i = 0; i < 12; ++i) {  // paws pattering across the floor
        Tone tap;
        tap.wave = Wave::Noise;
        tap.band = 900.0f + (i % 2) * 300.0f;
        tap.bandQ = 2.0f;
        tap.gate = 0.02f;
        tap.decay = 0.012f;
        tap.release = 0.02f;
        // Swells from 0.21 at the first tap to about 0.35 at i = 6 and sinks to about 0.25 at the
        // last, like a dog passing by.
        tap.volume = 0.35f * (0.6f + 0.4f * std::sin(static_cast<float>(i) * 0.26f));
        tap.seed = 20u + static_cast<unsigned>(i);
        // Delaying the odd taps makes the gaps alternate between 0.15 and 0.09 s, an uneven gait:
        // 0.05, 0.20, 0.29, 0.44 and so on up to 1.40 s.
        c.Add(tap, 0.05 + i * 0.12 + (i % 2) * 0.03);
    }
    Bark(c, 0.15, 1.0f, 11);
    Bark(c, 0.42, 1.08f, 12);
    Bark(c, 1.1, 0.95f, 13);
    return Done(c);
}

SoundBuffer CreatureSounds::DogWake() {
    SoundCanvas c(kRate, 1, 1.0, false);
    Tone growl;
    growl.wave = Wave::Saw;
    growl.freq = 85.0f;
    growl.freqEnd = 120.0f;
    growl.vibratoHz = 24.0f;
    growl.vibratoDepth = 1.2f;
    growl.gate = 0.55f;
    growl.attack = 0.15f;
    growl.decay = 1.0f;
    growl.sustain = 1.0f;
    growl.release = 0.08f;
    growl.lowpass = 700.0f;
    growl.volume = 0.7f;
    c.Add(growl, 0.0);
    // Starts inside the growl's release, which runs from 0.55 to 0.63 s, so there is no pause
    // between the two.
    Bark(c, 0.62, 0.9f, 14);
    return Done(c);
}

SoundBuffer CreatureSounds::Meow() {
    SoundCanvas c(kRate, 1, 0.6, false);
    Tone v;
    v.wave = Wave::Saw;
    v.freq = 620.0f;
    v.freqEnd = 480.0f;
    v.vibratoHz = 6.0f;
    v.vibratoDepth = 0.3f;
    v.gate = 0.42f;
    v.attack = 0.04f;
    v.decay = 0.5f;
    v.sustain = 0.7f;
    v.release = 0.1f;
    v.band = 900.0f;      // "mi" ...
    v.bandEnd = 1900.0f;  // ... "aow" opens up
    v.bandQ = 3.0f;
    v.volume = 0.8f;
    c.Add(v, 0.0);
    // Copied from v so that pitch glide, vibrato and envelope match exactly; the two layers then
    // blend into one voice with two moving resonances.
    Tone low = v;
    low.band = 500.0f;
    low.bandEnd = 800.0f;
    low.volume = 0.5f;
    c.Add(low, 0.0);
    return Done(c);
}

}  // namespace artgen
