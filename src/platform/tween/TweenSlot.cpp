/*
 * Turns one tween's clocks and settings into setter calls, and into text for debugging. The Apply
 * methods choose a progress, Eased passes it through the ease or the custom curve, and ApplyEased
 * blends the end values with the result and calls the setter. They are const and only read the
 * slot, so the clocks must be up to date before the call. The setter variant must hold the
 * function type that matches kind, or std::get throws.
 */
#include "platform/tween/TweenSlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string_view>

namespace platform {
namespace {

// Exact at both ends (t == 0 gives a, t == 1 gives b), unlike a + (b - a) * t.
float Lerp(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

// Wobble samples per second of a shake.
constexpr float kShakeRate = 30.0f;

std::uint32_t Hash(std::uint32_t x) {
    // Each step can be undone modulo 2^32 (the multipliers are odd), so different inputs never
    // give the same result.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A value in [-1, 1] for (seed, sample, axis); sample 0 is 0 so a shake starts at its base.
float ShakeSample(std::uint32_t seed, std::uint32_t sample, std::uint32_t axis) {
    if (sample == 0)
        return 0.0f;
    // Doubling the sample leaves room for axis 0 or 1: sample 3 hashes 6 and 7. A third axis would
    // collide with the next sample.
    const std::uint32_t h = Hash(seed ^ Hash(sample * 2U + axis));
    // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest stays just
    // below 1.
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Smoothly interpolated noise: no jumps between frames whatever the frame rate.
float ShakeNoise(std::uint32_t seed, float seconds, std::uint32_t axis) {
    const float pos = std::max(seconds, 0.0f) * kShakeRate;
    const float whole = std::floor(pos);
    // The cap keeps the cast inside the 32-bit range; converting a larger float would be
    // undefined.
    const auto sample = static_cast<std::uint32_t>(std::min(whole, 4.0e9f));
    const float f = pos - whole;
    // The slope is zero at both ends, so the wobble passes each sample without a kink. At 0.05 s
    // the position is about 1.5, halfway between samples 1 and 2.
    const float s = f * f * (3.0f - 2.0f * f);
    return Lerp(ShakeSample(seed, sample, axis), ShakeSample(seed, sample + 1U, axis), s);
}

int RoundToInt(double v) {
    // Clamping comes first because a value beyond the int range would not survive the conversion.
    v = std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return static_cast<int>(std::lround(v));
}

}  // namespace

const char* ToString(TweenKind kind) {
    switch (kind) {
        case TweenKind::Float:
            return "float";
        case TweenKind::Int:
            return "int";
        case TweenKind::Vec2:
            return "vec2";
        case TweenKind::Vec3:
            return "vec3";
        case TweenKind::Color:
            return "color";
        case TweenKind::Shake:
            return "shake";
    }
    return "unknown";
}

const char* ToString(TweenStatus status) {
    switch (status) {
        case TweenStatus::Delayed:
            return "delayed";
        case TweenStatus::Running:
            return "running";
        case TweenStatus::Paused:
            return "paused";
        case TweenStatus::Finishing:
            return "finishing";
    }
    return "unknown";
}

// Leaves alive and the callables alone; ReleaseCallables drops the latter.
void TweenSlot::ResetSettings() {
    kind = TweenKind::Float;
    target = nullptr;
    from = {};
    to = {};
    fromInt = toInt = 0;
    shakeStrength = 0.0f;
    shakeSeed = 0;
    duration = delay = delayClock = cycleClock = 0.0f;
    cyclesDone = 0;
    loop = LoopType::None;
    cycles = 1;
    realTime = paused = started = finishRequested = false;
    finishAtUpdate = 0;
    ease = Ease::Linear;
    customEase = false;
    curve.Clear();
    name.clear();
}

void TweenSlot::ReleaseCallables() {
    // This leaves an empty float function in the variant, so a new setter must be stored before
    // any Apply call.
    setter = Setter{};
    onComplete = nullptr;
    onStop = nullptr;
}

TweenStatus TweenSlot::Status() const {
    // The order decides which state shows: a tween paused during its delay reports Paused, and a
    // requested finish hides both.
    if (finishRequested)
        return TweenStatus::Finishing;
    if (paused)
        return TweenStatus::Paused;
    if (!started)
        return TweenStatus::Delayed;
    return TweenStatus::Running;
}

float TweenSlot::Eased(float progress) const {
    return customEase ? curve.Evaluate(progress) : EvaluateEase(ease, progress);
}

void TweenSlot::ApplyCurrent() const {
    // A zero duration counts as a finished pass, which avoids dividing by zero. For PingPong with
    // duration 2, a clock of 3 gives 1.5, folded to 0.5 on the way back.
    float pass = duration > 0.0f ? cycleClock / duration : 1.0f;
    if (loop == LoopType::PingPong && pass > 1.0f)
        pass = 2.0f - pass;
    ApplyEased(Eased(std::clamp(pass, 0.0f, 1.0f)));
}

void TweenSlot::ApplyStart() const {
    // Goes through the ease, so a custom curve that begins above 0 also shifts the start value.
    ApplyEased(Eased(0.0f));
}

void TweenSlot::ApplyEnd() const {
    // Through ApplyEased, a curve ending at 0.9 would leave a tenth of the strength in the wobble.
    if (kind == TweenKind::Shake) {
        // Whatever the ease, a shake settles exactly on its base.
        std::get<std::function<void(Vec3)>>(setter)(Vec3{from[0], from[1], from[2]});
        return;
    }
    ApplyEased(Eased(loop == LoopType::PingPong ? 0.0f : 1.0f));
}

// The factor is not clamped: 1.2 between 0 and 10 gives 12, so curves may overshoot. The std::get
// indices follow the order of the Setter variant.
void TweenSlot::ApplyEased(float e) const {
    switch (kind) {
        case TweenKind::Float:
            std::get<0>(setter)(Lerp(from[0], to[0], e));
            return;
        case TweenKind::Int:
            // Blended in double because a float cannot hold every int above 16777216. From 0 to 5
            // at 0.5 gives 2.5, rounded to 3.
            std::get<1>(setter)(RoundToInt(fromInt * (1.0 - e) + toInt * static_cast<double>(e)));
            return;
        case TweenKind::Vec2:
            std::get<2>(setter)(Vec2{Lerp(from[0], to[0], e), Lerp(from[1], to[1], e)});
            return;
        case TweenKind::Vec3:
            std::get<3>(setter)(
                Vec3{Lerp(from[0], to[0], e), Lerp(from[1], to[1], e), Lerp(from[2], to[2], e)});
            return;
        case TweenKind::Color:
            std::get<4>(setter)(Color{Lerp(from[0], to[0], e), Lerp(from[1], to[1], e),
                                      Lerp(from[2], to[2], e), Lerp(from[3], to[3], e)});
            return;
        case TweenKind::Shake: {
            // The ease shapes the decay; the wobble runs on the matching time.
            const float amplitude = shakeStrength * (1.0f - e);
            // At 0 the noise is zero and at 1 the amplitude is, so both land on the base.
            const float seconds = e * duration;
            std::get<3>(setter)(Vec3{from[0] + amplitude * ShakeNoise(shakeSeed, seconds, 0),
                                     from[1] + amplitude * ShakeNoise(shakeSeed, seconds, 1),
                                     from[2]});
            return;
        }
    }
}

void TweenSlot::Describe(std::string& out) const {
    auto it = std::back_inserter(out);
    // For PingPong the length covers both ways: duration 1 at clock 1.5 reads 1.50/2.00s.
    it = fmt::format_to(it, "{} {} {:.2f}/{:.2f}s",
                        name.empty() ? std::string_view("tween") : std::string_view(name),
                        ToString(kind), cycleClock, CycleLength());
    if (loop != LoopType::None) {
        if (Forever()) {
            it = fmt::format_to(it, " cycle {}/inf", cyclesDone + 1);
        } else {
            it = fmt::format_to(it, " cycle {}/{}", cyclesDone + 1, cycles);
        }
    }
    if (!started)
        it = fmt::format_to(it, " delay {:.2f}/{:.2f}s", delayClock, delay);
}

}  // namespace platform
