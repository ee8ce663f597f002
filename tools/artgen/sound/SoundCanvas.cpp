/*
 * Synthesises tones sample by sample and sums them into one float buffer. Each tone runs through
 * its oscillator, then the optional band-pass, low-pass and high-pass in that order, then
 * envelope, volume and pan. Put is the one way into the buffer for tones and mixed sounds alike,
 * and it decides whether a frame wraps or is dropped. Sums are not clipped while adding; Master
 * levels a copy, so the canvas itself stays as it was.
 */
#include "sound/SoundCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Rng.h"

namespace artgen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Band-limited step correction for square and saw (PolyBLEP).
double Blep(double t, double dt) {
    // t is the phase in 0..1 and dt its step per sample. The correction climbs from 0 to 1 in the
    // step before the wrap, then goes from -1 back to 0 in the step after it. A dt of zero takes
    // neither branch, so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A band-pass biquad (constant peak gain) whose centre may move.
class BandPass {
public:
    // Changes the coefficients but not the stored samples, so the centre can move while sound is
    // running. The clamp keeps the centre below half the sample rate. The middle input coefficient
    // of this filter is zero, hence no b1_.
    void Set(double rate, double centre, double q) {
        const double w = kTau * std::clamp(centre, 20.0, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Moves by equal ratios, so pitch changes evenly to the ear: from 200 to 800, halfway gives 400. A
// target of zero or less means no glide, and past the span the value stays at the target.
double Glide(double from, double to, double t, double span) {
    if (to <= 0.0 || span <= 0.0) {
        return from;
    }
    const double k = std::clamp(t / span, 0.0, 1.0);
    return from * std::pow(to / from, k);
}

// The envelope while the gate is open: a linear attack, then an exponential fall to sustain.
double Held(const Tone& t, double time) {
    if (time < t.attack) {
        return time / std::max(1.0e-4, static_cast<double>(t.attack));
    }
    // The decay is a time constant, not a duration: with sustain 0.6, one decay after the attack
    // the level is 0.6 + 0.4 * 0.37, about 0.75.
    const double d = std::max(1.0e-4, static_cast<double>(t.decay));
    return t.sustain + (1.0 - t.sustain) * std::exp(-(time - t.attack) / d);
}

}  // namespace

// Any channel count but 2 becomes mono. At least one frame is kept even for zero or negative
// seconds, so Put can take a remainder and Master can divide by the frame count.
SoundCanvas::SoundCanvas(int sampleRate, int channels, double seconds, bool looping)
    : looping_(looping) {
    buffer_.sampleRate = std::max(sampleRate, 1000);
    buffer_.channels = channels == 2 ? 2 : 1;
    const auto frames = std::max<long long>(1, std::llround(seconds * buffer_.sampleRate));
    buffer_.samples.assign(
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(buffer_.channels), 0.0f);
}

void SoundCanvas::Put(long long frame, float left, float right) {
    const auto frames = static_cast<long long>(buffer_.Frames());
    if (looping_) {
        // The remainder keeps the sign of a negative frame: with 100 frames, -1 stays -1 and is
        // then moved to 99.
        frame %= frames;
        if (frame < 0) {
            frame += frames;
        }
    } else if (frame < 0 || frame >= frames) {
        return;
    }
    const auto at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(buffer_.channels);
    if (buffer_.channels == 2) {
        buffer_.samples[at] += left;
        buffer_.samples[at + 1] += right;
    } else {
        // Averaging keeps a sound with equal sides at its own level in mono.
        buffer_.samples[at] += (left + right) * 0.5f;
    }
}

void SoundCanvas::Add(const Tone& t, double at) {
    const double rate = buffer_.sampleRate;
    const double length = std::max(0.0, static_cast<double>(t.gate) + t.release);
    const auto count = static_cast<long long>(length * rate);
    const long long start = std::llround(at * rate);
    // Equal-power pan: -1..1 maps to a quarter turn. The root of two makes both gains 1 at the
    // centre; hard left gives about 1.41 and 0.
    const double panAngle = (std::clamp(t.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const double gainL = buffer_.channels == 2 ? std::cos(panAngle) * std::sqrt(2.0) : 1.0;
    const double gainR = buffer_.channels == 2 ? std::sin(panAngle) * std::sqrt(2.0) : 1.0;
    const double glideSpan = t.glide > 0.0f ? t.glide : t.gate;
    // The generator, filters and phases are local to one call, so tones share no state. Two noise
    // tones with the same seed start from the same generator seed.
    Rng noise(t.seed * 2654435761u + 17u);
    BandPass band;
    double phase = 0.0;
    double modPhase = 0.0;
    double low = 0.0;
    double highIn = 0.0;
    double highOut = 0.0;
    for (long long i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        // The release falls in a straight line from the level reached when the gate closes, so
        // there is no jump there, even if the gate closes during the attack.
        const double level =
            time < t.gate
                ? Held(t, time)
                : Held(t, t.gate) *
                      std::max(0.0, 1.0 - (time - t.gate) /
                                              std::max(1.0e-4, static_cast<double>(t.release)));
        // Pitch.
        double f = Glide(t.freq, t.freqEnd, time, glideSpan);
        // The depth is in semitones: a depth of 1 swings the frequency between about 0.944 and
        // 1.059 times its value.
        if (t.vibratoDepth > 0.0f) {
            f *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(kTau * t.vibratoHz * time));
        }
        // Phase is summed step by step rather than computed from time, so a moving pitch bends the
        // wave without breaking it. The clamp holds the pitch at or below half the sample rate.
        const double dt = std::clamp(f / rate, 0.0, 0.5);
        phase += dt;
        phase -= std::floor(phase);
        double s = 0.0;
        switch (t.wave) {
            case Wave::Sine:
                // The modulator runs at fmRatio times the carrier and its strength dies away over
                // fmDecay, so the tone starts bright and ends close to a plain sine.
                if (t.fmIndex > 0.0f) {
                    modPhase += dt * t.fmRatio;
                    modPhase -= std::floor(modPhase);
                    const double index =
                        t.fmIndex *
                        std::exp(-time / std::max(1.0e-3, static_cast<double>(t.fmDecay)));
                    s = std::sin(kTau * phase + index * std::sin(kTau * modPhase));
                } else {
                    s = std::sin(kTau * phase);
                }
                break;
            case Wave::Triangle:
                s = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Wave::Square: {
                const double duty = std::clamp(static_cast<double>(t.duty), 0.05, 0.95);
                s = phase < duty ? 1.0 : -1.0;
                s += Blep(phase, dt);
                // The second edge lies at phase == duty. Shifting by 1 - duty moves it to the wrap
                // point Blep expects, and the sign flips because this edge falls.
                double shifted = phase + (1.0 - duty);
                shifted -= std::floor(shifted);
                s -= Blep(shifted, dt);
                break;
            }
            case Wave::Saw:
                s = 2.0 * phase - 1.0 - Blep(phase, dt);
                break;
            case Wave::Noise:
                // Noise does not use the phase, so the tone's pitch settings have no effect on it.
                s = noise.Unit() * 2.0 - 1.0;
                break;
        }
        // Filters.
        if (t.band > 0.0f) {
            // Retuning costs a sine and a cosine, so it happens every 32 samples. The first must
            // come before the first Step, as the coefficients start at zero and would give
            // silence.
            if (i % 32 == 0) {
                band.Set(rate, Glide(t.band, t.bandEnd, time, t.gate), t.bandQ);
            }
            s = band.Step(s) * 2.0;
        }
        if (t.lowpass > 0.0f) {
            const double cut = Glide(t.lowpass, t.lowpassEnd, time, t.gate);
            // One-pole smoothing: low moves towards the input by the share a. A 1200 Hz cutoff at
            // a rate of 22050 gives a of about 0.29.
            const double a = 1.0 - std::exp(-kTau * std::min(cut, rate * 0.45) / rate);
            low += a * (s - low);
            s = low;
        }
        if (t.highpass > 0.0f) {
            // Passes changes and lets a constant input die away; a higher cutoff makes it die away
            // faster.
            const double rc = 1.0 / (kTau * t.highpass);
            const double a = rc / (rc + 1.0 / rate);
            const double y = a * (highOut + s - highIn);
            highIn = s;
            highOut = y;
            s = y;
        }
        // The envelope comes after the filters, so their ringing also fades out with the release.
        const double v = s * level * t.volume;
        Put(start + i, static_cast<float>(v * gainL), static_cast<float>(v * gainR));
    }
}

// A sound with another rate or channel count is skipped without notice; nothing is resampled.
void SoundCanvas::Mix(const SoundBuffer& other, double at, float gain) {
    if (other.channels != buffer_.channels || other.sampleRate != buffer_.sampleRate) {
        return;
    }
    const long long start = std::llround(at * buffer_.sampleRate);
    for (std::size_t f = 0; f < other.Frames(); ++f) {
        const float l = other.At(f, 0) * gain;
        // In mono this reads channel 0 again, so both values are the same.
        const float r = other.At(f, other.channels - 1) * gain;
        if (buffer_.channels == 2) {
            Put(start + static_cast<long long>(f), l, r);
        } else {
            Put(start + static_cast<long long>(f), l, l);
        }
    }
}

SoundBuffer SoundCanvas::Master(float peakDb, double fadeIn, double fadeOut) const {
    SoundBuffer out = buffer_;
    const std::size_t frames = out.Frames();
    const int ch = out.channels;
    // The mean goes first, since an offset would use up part of the peak measured next.
    for (int c = 0; c < ch; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            sum += out.samples[f * ch + c];
        }
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t f = 0; f < frames; ++f) {
            out.samples[f * ch + c] -= mean;
        }
    }
    // One peak over all channels gives one gain, which keeps the balance between left and right.
    float peak = 0.0f;
    for (float s : out.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 1.0e-9f) {
        const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
        for (float& s : out.samples) {
            s *= gain;
        }
    }
    auto fade = [&](double seconds, bool atStart) {
        // Each fade is held to half the frames, so the two never overlap in a very short sound.
        const auto n =
            std::min<std::size_t>(frames / 2, static_cast<std::size_t>(seconds * out.sampleRate));
        for (std::size_t i = 0; i < n; ++i) {
            const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                                  static_cast<double>(n));
            const std::size_t f = atStart ? i : frames - 1 - i;
            for (int c = 0; c < ch; ++c) {
                out.samples[f * ch + c] *= static_cast<float>(g);
            }
        }
    };
    fade(fadeIn, true);
    fade(fadeOut, false);
    return out;
}

}  // namespace artgen
