#pragma once
// One note or noise burst for the synthesiser: a waveform with a pitch glide, an envelope,
// optional vibrato, FM, filters and a place in the stereo field.

namespace artgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.0f;    // Hz at the start
    float freqEnd = 0.0f;   // Hz reached after `glide` seconds; 0 keeps `freq`
    float glide = 0.0f;     // seconds of the (exponential) glide; 0 = over the gate
    float gate = 0.2f;      // seconds the note is held
    float attack = 0.004f;  // seconds to full level
    float decay = 0.1f;     // seconds (time constant) from full level towards `sustain`
    float sustain = 0.0f;   // level held while the gate is open, 0..1
    float release = 0.05f;  // seconds to silence after the gate closes
    float volume = 0.5f;
    float duty = 0.5f;  // pulse width of Square
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float fmRatio = 0.0f;       // modulator frequency / carrier frequency (Sine only)
    float fmIndex = 0.0f;       // modulation depth at the start
    float fmDecay = 0.3f;       // seconds (time constant) of the modulation depth
    float lowpass = 0.0f;       // Hz, 0 = off
    float lowpassEnd = 0.0f;    // Hz reached at the end of the gate; 0 keeps `lowpass`
    float highpass = 0.0f;      // Hz, 0 = off
    float band = 0.0f;          // band-pass centre in Hz, 0 = off
    float bandEnd = 0.0f;       // centre reached at the end of the gate; 0 keeps `band`
    float bandQ = 2.0f;
    float pan = 0.0f;   // -1 left .. 1 right (stereo only)
    unsigned seed = 1;  // noise seed
};

}  // namespace artgen
