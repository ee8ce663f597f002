/*
 * Scans sound buffers without changing them. Levels are reduced to the worst sample or channel,
 * and FlowsInto judges a join channel by channel, so one bad channel is enough to fail it.
 */
#include "check/SoundMeasure.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Leaves room for tiny steps where both sides are nearly still and twice their step would be close
// to 0.
constexpr float kFloor = 0.003f;

}  // namespace

float SoundMeasure::Peak(const SoundBuffer& sound) {
    float peak = 0.0f;
    for (float s : sound.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

float SoundMeasure::DcOffset(const SoundBuffer& sound) {
    const std::size_t frames = sound.Frames();
    if (frames == 0) {
        return 0.0f;
    }
    float worst = 0.0f;
    for (int c = 0; c < sound.channels; ++c) {
        // Summed in double, because a long float total would swallow small samples.
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            sum += sound.At(f, c);
        }
        worst = std::max(worst, static_cast<float>(std::fabs(sum / static_cast<double>(frames))));
    }
    return worst;
}

float SoundMeasure::Jump(const SoundBuffer& a, const SoundBuffer& b) {
    if (a.Frames() == 0 || b.Frames() == 0 || a.channels != b.channels) {
        return 0.0f;
    }
    float worst = 0.0f;
    for (int c = 0; c < a.channels; ++c) {
        worst = std::max(worst, std::fabs(b.At(0, c) - a.At(a.Frames() - 1, c)));
    }
    return worst;
}

bool SoundMeasure::FlowsInto(const SoundBuffer& a, const SoundBuffer& b) {
    if (a.channels != b.channels || a.Frames() < 2 || b.Frames() < 2) {
        return false;
    }
    const std::size_t last = a.Frames() - 1;
    for (int c = 0; c < a.channels; ++c) {
        const float jump = std::fabs(b.At(0, c) - a.At(last, c));
        const float before = std::fabs(a.At(last, c) - a.At(last - 1, c));
        const float after = std::fabs(b.At(1, c) - b.At(0, c));
        // With neighbouring steps of 0.01 and 0.02 the limit is 2 * 0.02 + 0.003 = 0.043.
        if (jump > 2.0f * std::max(before, after) + kFloor) {
            return false;
        }
    }
    return true;
}

}  // namespace artgen
