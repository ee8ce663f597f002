/*
 * Turns a plan of tempo, key, chord progression, style and seed into a rendered piece of music.
 * Drums, bass and chords are laid down bar by bar, then the melody phrase by phrase, and the
 * finished mix is mastered once. Pitched parts go from a scale step through Degree to a midi note
 * and through Hz to a frequency. All parts take their start times from Time, which keeps them on
 * one common swing. Chance enters only through a generator seeded from the plan, so the written
 * notes follow from the plan alone.
 */
#include "sound/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Rng.h"
#include "sound/SoundCanvas.h"

namespace artgen {

namespace {

// Semitones of the major scale above the tonic, indexed by scale step from 0.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

float Hz(int midi) {
    // Equal temperament with midi note 69 at 440 Hz; note 60 comes out near 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The midi note of scale step `step` (may be negative or above 7) over the tonic.
int Degree(int key, int step) {
    // Division rounded down, because plain integer division rounds towards zero and would leave a
    // negative index below. With key 60, step 8 gives octave 1 and step 1 within it, so note 74;
    // step -1 gives octave -1 and step 6, so note 59.
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int within = step - octave * 7;
    return key + 12 * octave + kMajor[static_cast<std::size_t>(within)];
}

struct Step {
    int at;      // sixteenth within the bar
    int length;  // sixteenths
};

// Bar patterns for the melody. The starts must rise within a pattern, and a pattern must start no
// later than the last note of the bar before it, because Melody finds the bar lines from that. The
// last pattern opens with an eighth's rest.
const std::array<std::vector<Step>, 5> kRhythms = {{
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 6}, {6, 2}, {8, 8}},
    {{0, 4}, {4, 4}, {8, 4}, {12, 2}, {14, 2}},
    {{2, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
}};
// Rhythm of a phrase's eighth bar; its long last note gives the line a resting point.
const std::vector<Step> kCadence = {{0, 4}, {4, 4}, {8, 8}};

struct Note {
    double at;      // seconds
    double length;  // seconds
    int midi;
};

// Holds the state of one rendering: the plan, the length of a beat in seconds and the canvas that
// the parts add to. Render is meant to run once per object, since a second run would add the notes
// again.
class Piece {
public:
    explicit Piece(const MusicComposer::Plan& plan)
        : plan_(plan),
          beat_(60.0 / plan.bpm),
          canvas_(MusicComposer::kRate, 2, MusicComposer::Seconds(plan), true) {}

    SoundBuffer Render() {
        for (int bar = 0; bar < plan_.bars; ++bar) {
            Drums(bar);
            Bass(bar);
            Chords(bar);
        }
        // The melody is written outside the bar loop because its phrases span eight bars and the
        // line carries on from one bar to the next.
        Melody();
        return canvas_.Master(-1.0f, 0.003, 0.003);
    }

private:
    int ChordAt(int bar) const {
        const auto& p = plan_.progression;
        // The progression repeats for as long as the piece lasts, and an empty one stays on the
        // tonic. Bar numbers past the end are fine too, which Bass relies on when it looks one bar
        // ahead.
        return p.empty() ? 0 : p[static_cast<std::size_t>(bar) % p.size()];
    }
    bool Lounge() const { return plan_.style == MusicComposer::Style::Lounge; }
    // Start time of sixteenth `s` of bar `bar`, swung for the lounge style.
    double Time(int bar, int s) const {
        // At 96 bpm a beat is 0.625 s, so sixteenth 2 of bar 1 falls at 18 * 0.625 / 4 = 2.8125 s;
        // the lounge swing adds about 0.052 s.
        double t = (bar * 16 + s) * beat_ / 4.0;
        if (Lounge() && s % 4 == 2) {
            t += beat_ / 12.0;  // swing: the off-beat eighth comes late
        }
        return t;
    }
    // Phrases of 8 bars: A, B, then A again; B sits a little higher.
    int Phrase(int bar) const { return (bar / 8) % 2; }

    void Hit(Tone t, double at) { canvas_.Add(t, at); }

    void Drums(int bar) {
        // The last bar of each eight. In the chip style the snare then plays all four of the
        // closing sixteenths.
        const bool fill = bar % 8 == 7;
        for (int s = 0; s < 16; ++s) {
            const double at = Time(bar, s);
            const bool kick =
                Lounge() ? (s == 0 || s == 8) : (s == 0 || s == 8 || (s == 10 && bar % 2 == 1));
            const bool snare = s == 4 || s == 12 || (fill && !Lounge() && s >= 12);
            if (kick) {
                Tone k;
                k.freq = 150.0f;
                k.freqEnd = 45.0f;
                k.glide = 0.09f;
                k.gate = 0.16f;
                k.decay = 0.1f;
                k.release = 0.05f;
                k.volume = Lounge() ? 0.35f : 0.55f;
                Hit(k, at);
            }
            if (snare) {
                Tone n;
                n.wave = Wave::Noise;
                n.band = Lounge() ? 3000.0f : 1900.0f;
                n.bandQ = 0.7f;
                n.gate = Lounge() ? 0.12f : 0.09f;
                n.decay = Lounge() ? 0.08f : 0.05f;
                n.release = 0.05f;
                // The fill strokes after 12 are softer, so the regular backbeat on 12 keeps its
                // accent.
                n.volume = Lounge() ? 0.16f : (s > 12 ? 0.2f : 0.3f);
                n.pan = 0.1f;
                // The seed differs for every stroke, so the noise is not the same each time yet
                // repeats from one rendering to the next. The hats start from 7000 to stay clear
                // of the snare's numbers at these piece lengths.
                n.seed = static_cast<unsigned>(bar * 16 + s + 1);
                Hit(n, at);
                if (!Lounge()) {
                    Tone body;
                    body.wave = Wave::Triangle;
                    body.freq = 200.0f;
                    body.freqEnd = 150.0f;
                    body.gate = 0.05f;
                    body.decay = 0.04f;
                    body.release = 0.03f;
                    body.volume = 0.2f;
                    Hit(body, at);
                }
            }
            // Hats play on the eighths, louder on the beat than between beats.
            if (s % 2 == 0) {
                Tone h;
                h.wave = Wave::Noise;
                h.highpass = Lounge() ? 6000.0f : 8000.0f;
                h.gate = 0.02f;
                h.decay = Lounge() ? 0.03f : 0.015f;
                h.release = 0.02f;
                h.volume = (s % 4 == 0 ? 0.09f : 0.06f) * (Lounge() ? 1.0f : 1.2f);
                h.pan = 0.35f;
                h.seed = static_cast<unsigned>(7000 + bar * 16 + s);
                Hit(h, at);
            }
        }
    }

    void Bass(int bar) {
        const int chord = ChordAt(bar);
        // In the last bar this wraps round to the progression's start when the bar count is a
        // multiple of its length, so the bass leads back to the opening.
        const int next = ChordAt(bar + 1);
        const int root = Degree(plan_.key - 24, chord);
        if (Lounge()) {
            // Walking: root, fifth, third an octave up, then a step into the next root.
            const int nextRoot = Degree(plan_.key - 24, next);
            // The fourth note lies a semitone from the next root, below it when the line rises and
            // above it otherwise. With key 60, chord 0 and next chord 5 the walk is 36, 43, 40,
            // 44, and the next bar starts on 45.
            const std::array<int, 4> walk = {root, Degree(plan_.key - 24, chord + 4),
                                             Degree(plan_.key - 24, chord + 2),
                                             nextRoot + (nextRoot > root ? -1 : 1)};
            for (int b = 0; b < 4; ++b) {
                Tone t;
                t.wave = Wave::Triangle;
                t.freq = Hz(walk[static_cast<std::size_t>(b)]);
                t.gate = static_cast<float>(beat_ * 0.85);
                t.decay = 0.4f;
                t.sustain = 0.5f;
                t.release = 0.06f;
                t.lowpass = 1200.0f;
                t.volume = 0.5f;
                Hit(t, Time(bar, b * 4));
            }
            return;
        }
        for (int e = 0; e < 8; ++e) {
            Tone t;
            t.wave = Wave::Triangle;
            // Odd eighths jump an octave up, giving a bouncing bass on the chord root.
            t.freq = Hz(root + (e % 2 == 1 ? 12 : 0));
            t.gate = static_cast<float>(beat_ * 0.42);
            t.decay = 0.2f;
            t.sustain = 0.6f;
            t.release = 0.03f;
            t.volume = 0.42f;
            Hit(t, Time(bar, e * 2));
        }
    }

    void Chords(int bar) {
        const int chord = ChordAt(bar);
        if (Lounge()) {
            // Electric piano: the seventh chord on one and a short stab on two-and.
            const std::array<std::pair<int, double>, 2> hits = {{{0, 1.6}, {6, 0.4}}};
            for (const auto& [s, beats] : hits) {
                for (int v = 0; v < 4; ++v) {
                    Tone t;
                    // Stacks every other scale step: key 60 and chord 0 give 60, 64, 67 and 71.
                    // Staying on the scale lets the chord's quality follow from its place in the
                    // key.
                    t.freq = Hz(Degree(plan_.key, chord + v * 2));
                    t.fmRatio = 1.0f;
                    t.fmIndex = 1.4f;
                    t.fmDecay = 0.35f;
                    t.gate = static_cast<float>(beat_ * beats);
                    t.attack = 0.006f;
                    t.decay = 0.9f;
                    t.sustain = 0.3f;
                    t.release = 0.25f;
                    t.volume = s == 0 ? 0.1f : 0.07f;
                    t.pan = v % 2 == 0 ? -0.3f : 0.3f;
                    Hit(t, Time(bar, s));
                }
            }
            return;
        }
        // Chip arpeggio in sixteenths over the chord's tones.
        for (int s = 0; s < 16; ++s) {
            // Scale steps above the chord root: root, third, fifth and the root an octave up. In
            // key 55 chord 0 sounds as 67, 71, 74, 79, one such run per beat.
            const std::array<int, 4> order = {0, 2, 4, 7};
            Tone t;
            t.wave = Wave::Square;
            t.duty = 0.125f;
            t.freq = Hz(Degree(plan_.key + 12, chord + order[static_cast<std::size_t>(s % 4)]));
            t.gate = static_cast<float>(beat_ * 0.2);
            t.decay = 0.06f;
            t.sustain = 0.3f;
            t.release = 0.02f;
            t.volume = 0.055f;
            t.pan = -0.35f;
            Hit(t, Time(bar, s));
        }
    }

    // One 8-bar phrase of melody notes, in scale steps over the tonic.
    std::vector<std::pair<Step, int>> ComposePhrase(int phrase, int firstBar) const {
        // The seed depends on the phrase and not on the bar, so a returning A phrase draws the
        // same numbers. It repeats note for note as long as the progression is at the same place
        // again.
        Rng rng(plan_.seed * 7919u + static_cast<unsigned>(phrase) * 104729u);
        std::array<int, 4> rhythm{};
        for (int& r : rhythm) {
            // The result is used directly as an index, so this relies on Range leaving out its
            // upper bound; the draw from six moves below does too.
            r = rng.Range(0, static_cast<int>(kRhythms.size()));
        }
        std::vector<std::pair<Step, int>> notes;
        // The line starts an octave above the tonic, two steps higher in the B phrase, and cur
        // then carries it from note to note.
        int cur = 7 + (phrase == 1 ? 2 : 0);
        for (int b = 0; b < 8; ++b) {
            const int chord = ChordAt(firstBar + b);
            // The four drawn rhythms serve bars 0 to 3 and again 4 to 6, which makes the second
            // half echo the first.
            const auto& steps =
                b == 7 ? kCadence : kRhythms[static_cast<std::size_t>(rhythm[b % 4])];
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const Step st = steps[i];
                // Notes on the first and third beat must fit the chord; the others may pass
                // through any scale step.
                const bool strong = st.at % 8 == 0 || (b == 7 && i + 1 == steps.size());
                if (strong) {
                    // The chord tone nearest to where the line is.
                    int best = cur;
                    int bestDist = 99;
                    for (int k = -14; k <= 21; ++k) {
                        // Place of k above the chord root within an octave. Adding 7 before the
                        // second remainder keeps it from going negative for low k.
                        const int rel = ((k - chord) % 7 + 7) % 7;
                        if (rel == 0 || rel == 2 || rel == 4) {
                            const int d = std::abs(k - cur);
                            // The strict comparison lets the lower step win a tie: with chord 0
                            // and cur 8, steps 7 and 9 are equally near and 7 is taken.
                            if (d < bestDist) {
                                bestDist = d;
                                best = k;
                            }
                        }
                    }
                    cur = best;
                    if (b == 7 && i + 1 == steps.size()) {
                        // Keeps the octave of cur and swaps the step within it: cur 8 over chord 4
                        // becomes 7 + 4 = 11.
                        cur = (cur / 7) * 7 + (chord % 7);  // end the phrase on the chord root
                    }
                } else {
                    // No entry is 0, so a weak note moves unless the clamp below stops it. Single
                    // steps are twice as likely as leaps of two, and up and down balance out.
                    const int move = std::array<int, 6>{
                        -2, -1, -1, 1, 1, 2}[static_cast<std::size_t>(rng.Range(0, 6))];
                    cur += move;
                }
                // Comes after both branches, so it has the last word on the range and the next
                // note starts from the limited value.
                cur = std::clamp(cur, 3, 14);
                notes.push_back({st, cur});
            }
        }
        return notes;
    }

    void Melody() {
        for (int first = 0; first < plan_.bars; first += 8) {
            const int phrase = Phrase(first);
            const auto notes = ComposePhrase(phrase, first);
            int bar = first;
            int lastAt = -1;
            for (const auto& [st, step] : notes) {
                // The notes carry only their place within a bar, so a start that does not lie
                // after the previous one marks a new bar. Beginning lastAt at -1 keeps the first
                // note in bar first.
                if (st.at <= lastAt) {
                    ++bar;
                }
                lastAt = st.at;
                // Cuts the phrase short when the piece ends before its eight bars are over.
                if (bar >= plan_.bars) {
                    break;
                }
                const int midi = Degree(plan_.key, step);
                const double at = Time(bar, st.at);
                const double len = st.length * beat_ / 4.0;
                Tone t;
                if (Lounge()) {
                    t.wave = Wave::Sine;
                    t.fmRatio = 4.0f;
                    t.fmIndex = 0.8f;
                    t.fmDecay = 0.15f;
                    t.vibratoHz = 5.0f;
                    t.vibratoDepth = 0.08f;
                    t.decay = 0.6f;
                    t.sustain = 0.35f;
                    t.release = 0.3f;
                    t.volume = 0.26f;
                } else {
                    t.wave = Wave::Square;
                    t.duty = phrase == 1 ? 0.25f : 0.5f;
                    t.vibratoHz = 5.5f;
                    t.vibratoDepth = 0.12f;
                    t.decay = 0.25f;
                    t.sustain = 0.6f;
                    t.release = 0.05f;
                    t.lowpass = 5000.0f;
                    t.volume = 0.16f;
                }
                t.freq = Hz(midi);
                // Sounds for nine tenths of the written length, which separates repeated notes.
                t.gate = static_cast<float>(len * 0.9);
                t.pan = 0.05f;
                canvas_.Add(t, at);
                if (!Lounge() && phrase == 1) {
                    // Copied once pitch, gate and vibrato are set, so only frequency, volume and
                    // pan need changing. Melody steps are at least 3, so step - 2 stays above the
                    // tonic.
                    Tone harmony = t;  // a third below in the B phrase
                    harmony.freq = Hz(Degree(plan_.key, step - 2));
                    harmony.volume = 0.07f;
                    harmony.pan = 0.4f;
                    canvas_.Add(harmony, at);
                }
            }
        }
    }

    // A reference, so the plan has to outlive the piece; Compose renders before it returns.
    const MusicComposer::Plan& plan_;
    double beat_;
    SoundCanvas canvas_;
};

}  // namespace

std::vector<MusicComposer::Plan> MusicComposer::Plans() {
    // Chords count from 0, the tonic. The bar counts of 16 and 24 are whole eight-bar phrases and
    // multiples of the progression lengths 4 and 8; keep to that so that phrases finish and the
    // harmony comes round at the end.
    return {
        {"intro_lounge", Set::Intro, Style::Lounge, 96.0f, 16, 60, {0, 5, 1, 4}, 3},
        {"intro_garden", Set::Intro, Style::Lounge, 88.0f, 16, 65, {0, 2, 3, 4, 0, 5, 3, 4}, 8},
        {"game_chase", Set::Gameplay, Style::Chip, 140.0f, 24, 55, {0, 4, 5, 3}, 21},
        {"game_zoomies", Set::Gameplay, Style::Chip, 150.0f, 24, 62, {5, 3, 0, 4}, 34},
        {"game_hallway", Set::Gameplay, Style::Chip, 132.0f, 24, 57, {0, 3, 4, 3, 0, 5, 3, 4}, 55},
    };
}

SoundBuffer MusicComposer::Compose(const Plan& plan) {
    Piece piece(plan);
    return piece.Render();
}

}  // namespace artgen
