/*
 * Builds the game's short effects from small recipes. Each recipe here opens a mono, non-looping
 * canvas, sets up a few tones, adds them at times in seconds and hands the canvas to Done for
 * mastering. As mastering scales the result to a set peak, tone volumes only balance the layers
 * within one effect, while the peak passed to Done sets how loud it is against the others. MakeAll
 * runs the recipes, adds the creature sounds and returns them all with a name and kind.
 */
#include "sound/SoundEffects.h"

#include <array>
#include <cmath>
#include <functional>

#include "sound/CreatureSounds.h"
#include "sound/SoundCanvas.h"

namespace artgen {

namespace {

constexpr int kRate = SoundEffects::kRate;

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractional notes work too.
float Hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// The fade-in is only a millisecond so that it hardly dulls the attack. The fade-out covers the
// last 8 ms of the canvas, so recipes leave it longer than their tones.
SoundBuffer Done(const SoundCanvas& c, float peakDb = -1.0f) {
    return c.Master(peakDb, 0.001, 0.008);
}

// A starting point with a decay as long as the gate; callers change fields of the returned tone
// before adding it.
Tone Note(Wave w, float midi, float gate, float volume) {
    Tone t;
    t.wave = w;
    t.freq = Hz(midi);
    t.gate = gate;
    t.volume = volume;
    t.decay = gate;
    t.sustain = 0.6f;
    t.release = 0.06f;
    return t;
}

// Pitch scales only the falling sine, while the noise tick stays the same. At 1.6 the sine falls
// from 3040 to 1440 Hz.
SoundBuffer Click(float pitch) {
    SoundCanvas c(kRate, 1, 0.06, false);
    Tone t;
    t.wave = Wave::Sine;
    t.freq = 1900.0f * pitch;
    t.freqEnd = 900.0f * pitch;
    t.gate = 0.03f;
    t.decay = 0.012f;
    t.release = 0.01f;
    t.volume = 0.7f;
    c.Add(t, 0.0);
    Tone n;
    n.wave = Wave::Noise;
    n.gate = 0.01f;
    n.decay = 0.004f;
    n.release = 0.004f;
    n.highpass = 3000.0f;
    n.volume = 0.25f;
    c.Add(n, 0.0);
    return Done(c, -3.0f);
}

// A higher variant gives a brighter hit: variant 2 starts the thump at 200 Hz, centres the knock
// at 1100 Hz and plays note 70. All variants end the thump at 55 Hz.
SoundBuffer Bump(int variant) {
    SoundCanvas c(kRate, 1, 0.35, false);
    Tone thump;
    thump.freq = 150.0f + variant * 25.0f;
    thump.freqEnd = 55.0f;
    thump.glide = 0.12f;
    thump.gate = 0.2f;
    thump.decay = 0.07f;
    thump.release = 0.05f;
    thump.volume = 0.9f;
    c.Add(thump, 0.0);
    Tone knock;
    knock.wave = Wave::Noise;
    knock.band = 600.0f + variant * 250.0f;
    knock.bandQ = 3.0f;
    knock.gate = 0.08f;
    knock.decay = 0.025f;
    knock.release = 0.03f;
    knock.volume = 0.8f;
    // A seed for each variant, so the knocks differ in their noise as well as in their band.
    knock.seed = 3u + static_cast<unsigned>(variant);
    c.Add(knock, 0.002);
    Tone wood = Note(Wave::Triangle, 64.0f + variant * 3.0f, 0.06f, 0.25f);
    wood.decay = 0.03f;
    wood.sustain = 0.0f;
    c.Add(wood, 0.0);
    return Done(c);
}

// The canvas has room for one step more than needed. Four notes at step 0.06 with gate 0.1 and
// tail 0.15 give 0.49 s, while the last note starts at 0.18 and ends at 0.43. Notes overlap
// whenever gate plus tail exceeds the step.
SoundBuffer Arpeggio(const std::vector<float>& notes, double step, Wave w, float duty, float gate,
                     float tail) {
    SoundCanvas c(kRate, 1, step * static_cast<double>(notes.size()) + gate + tail, false);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Tone t = Note(w, notes[i], gate, 0.5f);
        t.duty = duty;
        t.decay = gate * 0.8f;
        t.sustain = 0.3f;
        t.release = tail;
        c.Add(t, step * static_cast<double>(i));
        // A quiet sine an octave up. Half the gate and half the tail make it end before the note
        // it colours.
        Tone shine = Note(Wave::Sine, notes[i] + 12.0f, gate * 0.5f, 0.18f);
        shine.release = tail * 0.5f;
        c.Add(shine, step * static_cast<double>(i));
    }
    return Done(c);
}

SoundBuffer Coin(float base) {
    SoundCanvas c(kRate, 1, 0.4, false);
    Tone a = Note(Wave::Square, base, 0.06f, 0.45f);
    a.duty = 0.5f;
    c.Add(a, 0.0);
    Tone b = Note(Wave::Square, base + 5.0f, 0.22f, 0.45f);
    b.duty = 0.5f;
    b.decay = 0.12f;
    b.sustain = 0.0f;
    b.release = 0.1f;
    // The second note, five semitones up, starts just as the gate of the first closes, so it
    // sounds over the first one's release. It ends at 0.38 s, inside the 0.4 s canvas.
    c.Add(b, 0.06);
    return Done(c, -3.0f);
}

// Vibrato is a rate in Hz and also the switch: above zero it turns on a swing of one semitone. The
// extra 0.1 s of canvas holds the 0.08 s releases.
SoundBuffer Sweep(float from, float to, double seconds, Wave w, float vibrato) {
    SoundCanvas c(kRate, 1, seconds + 0.1, false);
    Tone t;
    t.wave = w;
    t.freq = from;
    t.freqEnd = to;
    t.gate = static_cast<float>(seconds);
    t.decay = static_cast<float>(seconds);
    t.sustain = 0.7f;
    t.release = 0.08f;
    t.duty = 0.25f;
    t.vibratoHz = vibrato;
    t.vibratoDepth = vibrato > 0.0f ? 1.0f : 0.0f;
    t.volume = 0.5f;
    c.Add(t, 0.0);
    Tone air;
    air.wave = Wave::Noise;
    // The noise band moves with the tone, an octave above it.
    air.band = from * 2.0f;
    air.bandEnd = to * 2.0f;
    air.bandQ = 1.5f;
    air.gate = static_cast<float>(seconds);
    air.attack = static_cast<float>(seconds) * 0.3f;
    air.decay = static_cast<float>(seconds);
    air.sustain = 0.5f;
    air.release = 0.08f;
    air.volume = 0.25f;
    c.Add(air, 0.0);
    return Done(c, -6.0f);  // a sustained sweep: quieter peak for the same loudness
}

SoundBuffer Whoosh(double seconds, float from, float to, float volume) {
    SoundCanvas c(kRate, 1, seconds + 0.05, false);
    Tone air;
    air.wave = Wave::Noise;
    air.band = from;
    air.bandEnd = to;
    air.bandQ = 1.4f;
    air.gate = static_cast<float>(seconds);
    // The long attack makes the noise swell rather than strike: for 0.16 s it rises over the first
    // 0.064 s.
    air.attack = static_cast<float>(seconds) * 0.4f;
    air.decay = static_cast<float>(seconds) * 0.5f;
    air.release = 0.04f;
    air.volume = volume;
    c.Add(air, 0.0);
    return Done(c, -6.0f);
}

SoundBuffer Step() {
    SoundCanvas c(kRate, 1, 0.08, false);
    Tone tap;
    tap.wave = Wave::Noise;
    tap.lowpass = 1200.0f;
    tap.gate = 0.025f;
    tap.decay = 0.01f;
    tap.release = 0.02f;
    tap.volume = 0.8f;
    c.Add(tap, 0.0);
    // A peak of -12 dB, about a quarter of full scale, puts this well below the other effects
    // here.
    return Done(c, -12.0f);
}

SoundBuffer BoxOpen(bool bonus) {
    // The bonus chimes need the longer canvas: the last starts at 0.43 s and rings until 0.8 s.
    SoundCanvas c(kRate, 1, bonus ? 0.9 : 0.45, false);
    Tone rip;
    rip.wave = Wave::Noise;
    rip.band = 2500.0f;
    rip.bandEnd = 1200.0f;
    rip.bandQ = 0.8f;
    rip.gate = 0.16f;
    rip.attack = 0.01f;
    rip.decay = 0.1f;
    rip.sustain = 0.4f;
    rip.release = 0.05f;
    rip.volume = 0.6f;
    c.Add(rip, 0.0);
    Tone pop;
    pop.freq = 420.0f;
    pop.freqEnd = 900.0f;
    pop.glide = 0.05f;
    pop.gate = 0.06f;
    pop.decay = 0.04f;
    pop.release = 0.04f;
    pop.volume = 0.7f;
    // Timed to start just before the rip's gate closes at 0.16 s, so the two run together.
    c.Add(pop, 0.15);
    if (bonus) {
        for (int i = 0; i < 4; ++i) {
            // The offsets form a major chord with its octave: notes 84, 88, 91 and 96, each 0.07 s
            // after the one before.
            Tone chime = Note(
                Wave::Sine, 84.0f + std::array<float, 4>{0, 4, 7, 12}[static_cast<std::size_t>(i)],
                0.12f, 0.35f);
            // A ratio that is not a whole number gives overtones off the harmonic series, which
            // sound like a bell.
            chime.fmRatio = 3.5f;
            chime.fmIndex = 1.2f;
            chime.fmDecay = 0.1f;
            chime.release = 0.25f;
            c.Add(chime, 0.22 + i * 0.07);
        }
    }
    return Done(c);
}

// Style 0 is a low rumble with a thump, 1 a pop with crackles, and any other value the bouncing
// tone.
SoundBuffer Boom(int style) {
    SoundCanvas c(kRate, 1, 0.9, false);
    if (style == 0) {
        Tone rumble;
        rumble.wave = Wave::Noise;
        rumble.lowpass = 2500.0f;
        // The cutoff falls across the whole 0.6 s gate, so the noise grows duller as it dies down.
        rumble.lowpassEnd = 200.0f;
        rumble.gate = 0.6f;
        rumble.decay = 0.2f;
        rumble.release = 0.2f;
        rumble.volume = 1.0f;
        c.Add(rumble, 0.0);
        Tone thump;
        thump.freq = 120.0f;
        thump.freqEnd = 35.0f;
        thump.glide = 0.3f;
        thump.gate = 0.4f;
        thump.decay = 0.15f;
        thump.release = 0.1f;
        thump.volume = 0.9f;
        c.Add(thump, 0.0);
    } else if (style == 1) {
        Tone pop;
        pop.wave = Wave::Noise;
        pop.highpass = 800.0f;
        pop.gate = 0.03f;
        pop.decay = 0.015f;
        pop.release = 0.02f;
        pop.volume = 0.9f;
        c.Add(pop, 0.0);
        for (int i = 0; i < 14; ++i) {
            Tone crackle;
            crackle.wave = Wave::Noise;
            // The band cycles through 3000, 3900, 4800 and 5700 Hz, so neighbouring crackles
            // differ in colour.
            crackle.band = 3000.0f + (i % 4) * 900.0f;
            crackle.bandQ = 4.0f;
            crackle.gate = 0.012f;
            crackle.decay = 0.006f;
            crackle.release = 0.01f;
            crackle.volume = 0.5f;
            crackle.seed = 40u + static_cast<unsigned>(i);
            // The last term adds 0, 18, 36, 9 and 27 ms in turn to an even 37 ms grid. The
            // crackles sound irregular, yet fall at the same times on every run.
            c.Add(crackle, 0.05 + i * 0.037 + (i * 7 % 5) * 0.009);
        }
    } else {
        Tone boing;
        boing.wave = Wave::Sine;
        boing.freq = 300.0f;
        boing.freqEnd = 700.0f;
        // The glide ends 0.1 s before the gate does, so the tone holds around 700 Hz and only the
        // vibrato moves it.
        boing.glide = 0.25f;
        boing.vibratoHz = 12.0f;
        boing.vibratoDepth = 1.5f;
        boing.gate = 0.35f;
        boing.decay = 0.3f;
        boing.sustain = 0.3f;
        boing.release = 0.15f;
        boing.volume = 0.7f;
        c.Add(boing, 0.0);
    }
    return Done(c, style == 2 ? -4.0f : -1.0f);
}

}  // namespace

// SoundBook uses each name as file stem and index key, so names must be unique here. The order of
// the calls is the order of the returned list.
std::vector<SoundEffects::Effect> SoundEffects::MakeAll() {
    std::vector<Effect> all;
    // The sound is taken by value and moved into the list, so its samples are not copied again.
    auto add = [&](const char* name, const char* kind, SoundBuffer s) {
        all.push_back({name, kind, std::move(s)});
    };
    add("ui_click", "ui", Click(1.0f));
    add("ui_tab", "ui", Click(0.75f));
    add("ui_toggle", "ui", Click(1.3f));
    add("hit_bump_1", "hit", Bump(0));
    add("hit_bump_2", "hit", Bump(1));
    add("hit_bump_3", "hit", Bump(2));
    add("hit_bite", "hit", CreatureSounds::Bite());
    add("cat_meow", "cat", CreatureSounds::Meow());
    add("cat_step", "cat", Step());
    add("cat_switch", "cat", Whoosh(0.16, 700.0f, 2200.0f, 0.8f));
    // The two coins share one recipe; the double starts at note 88, the very note the single one
    // ends on.
    add("coin", "coin", Coin(83.0f));
    add("coin_double", "coin", Coin(88.0f));
    // The click recipe again, pitched highest of its four uses.
    add("coin_count", "coin", Click(1.6f));
    add("pickup_health", "pickup",
        Arpeggio({72, 76, 79, 84}, 0.06, Wave::Triangle, 0.5f, 0.1f, 0.15f));
    add("pickup_speed_up", "pickup", Sweep(300.0f, 1400.0f, 0.35, Wave::Square, 0.0f));
    // A falling sweep with a 7 Hz wobble, against the rising, steady one for speeding up.
    add("pickup_speed_down", "pickup", Sweep(900.0f, 160.0f, 0.5, Wave::Square, 7.0f));
    add("pickup_loot_boost", "pickup",
        Arpeggio({79, 83, 86, 91, 95}, 0.045, Wave::Square, 0.25f, 0.08f, 0.2f));
    add("box_open", "box", BoxOpen(false));
    add("bonus_box_open", "box", BoxOpen(true));
    add("dog_run", "dog", CreatureSounds::DogRun());
    add("dog_wake", "dog", CreatureSounds::DogWake());
    add("boom_classic", "effect", Boom(0));
    add("boom_confetti", "effect", Boom(1));
    add("boom_hearts", "effect", Boom(2));
    add("task_complete", "progress",
        Arpeggio({76, 79, 84, 88}, 0.09, Wave::Square, 0.5f, 0.12f, 0.3f));
    add("reward", "progress",
        Arpeggio({67, 72, 76, 79, 84, 79, 84, 88}, 0.1, Wave::Square, 0.25f, 0.14f, 0.5f));
    add("high_score", "progress",
        Arpeggio({72, 76, 79, 84, 88, 91}, 0.08, Wave::Triangle, 0.5f, 0.12f, 0.6f));
    add("level_up", "progress",
        Arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.05, Wave::Square, 0.5f, 0.08f, 0.4f));
    // The notes descend, unlike the rising runs above, and the 0.16 s step is the slowest of the
    // arpeggios.
    add("game_over", "progress",
        Arpeggio({72, 67, 64, 60}, 0.16, Wave::Triangle, 0.5f, 0.18f, 0.5f));
    return all;
}

}  // namespace artgen
