#include "platform/audio/AudioVoice.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPcm16Scale = 1.0f / 32768.0f;

struct Cursor {
    double position;
    float gain;
    bool ended = false;
};

// The per-frame loop, with the channel count fixed so the compiler can unroll it. The frame
// after the last one is the first (looping) or silence.
template <int Channels>
void RenderFrames(const std::int16_t* data, std::size_t frames, float* out, std::size_t count,
                  double step, float gainStep, bool looping, Cursor& c) {
    const double end = static_cast<double>(frames);
    for (std::size_t k = 0; k < count; ++k) {
        const auto i0 = static_cast<std::size_t>(c.position);
        const float f = static_cast<float>(c.position - static_cast<double>(i0));
        const std::size_t i1 = i0 + 1 < frames ? i0 + 1 : 0;
        const bool hasNext = i0 + 1 < frames || looping;
        const std::int16_t* a = data + i0 * Channels;
        const std::int16_t* b = data + i1 * Channels;
        float left = a[0];
        const float nextLeft = hasNext ? static_cast<float>(b[0]) : 0.0f;
        left += (nextLeft - left) * f;
        float right = left;
        if constexpr (Channels == 2) {
            right = a[1];
            const float nextRight = hasNext ? static_cast<float>(b[1]) : 0.0f;
            right += (nextRight - right) * f;
        }
        c.gain += gainStep;
        out[2 * k] += left * c.gain;
        out[2 * k + 1] += right * c.gain;
        c.position += step;
        if (c.position >= end) {
            if (!looping) {
                c.ended = true;
                return;
            }
            c.position = std::fmod(c.position, end);
        }
    }
}

}  // namespace

void AudioVoice::Render(std::span<float> stereoOut, double step, float gain, bool looping) {
    const std::size_t count = stereoOut.size() / 2;
    if (count == 0 || !clip)
        return;
    const float target = gain * kPcm16Scale;
    const float from = gainPrimed ? lastGain : target;
    lastGain = target;
    gainPrimed = true;
    // The ramp takes its first step before the first frame: the block's last frame is at
    // the new gain, and a block without a change is flat.
    const float gainStep = (target - from) / static_cast<float>(count);
    Cursor cursor{position, from};
    const auto data = clip->Data();
    if (clip->Channels() == 2)
        RenderFrames<2>(data.data(), clip->Frames(), stereoOut.data(), count, step, gainStep,
                        looping, cursor);
    else
        RenderFrames<1>(data.data(), clip->Frames(), stereoOut.data(), count, step, gainStep,
                        looping, cursor);
    position = cursor.position;
    if (cursor.ended)
        Halt();
}

}  // namespace platform
