#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kPcm16Scale = 1.0f / 32768.0f;

struct Cursor {
    double position;
    float targetGain;
    float gainStep;  // per frame, toward targetGain
    bool ended = false;
};

// The per-frame loop, with the channel count fixed so the compiler can unroll it. The frame
// after the last one is the first (looping) or silence. Runs of frames that stay clear of
// the clip's last frame skip those checks.
template <int Channels>
void RenderFrames(const std::int16_t* data, std::size_t frames, float* out, std::size_t count,
                  double step, bool looping, Cursor& c) {
    const double end = static_cast<double>(frames);
    const auto frameAt = [&](std::size_t k, const std::int16_t* a, const std::int16_t* b,
                             bool hasNext, float f) {
        // Counted back from the target, so the last frame is on it exactly.
        const float gain = c.targetGain - c.gainStep * static_cast<float>(count - 1 - k);
        float left = a[0];
        left += ((hasNext ? static_cast<float>(b[0]) : 0.0f) - left) * f;
        float right = left;
        if constexpr (Channels == 2) {
            right = a[1];
            right += ((hasNext ? static_cast<float>(b[1]) : 0.0f) - right) * f;
        }
        out[2 * k] += left * gain;
        out[2 * k + 1] += right * gain;
    };
    std::size_t k = 0;
    while (k < count) {
        // A whole step of margin below the last frame: rounding cannot reach it.
        const double room = (end - 1.0) - c.position;
        const std::size_t clear =
            room > step ? std::min(count - k, static_cast<std::size_t>(room / step)) : 0;
        for (const std::size_t stop = k + clear; k < stop; ++k) {
            const auto i0 = static_cast<std::size_t>(c.position);
            const std::int16_t* a = data + i0 * Channels;
            frameAt(k, a, a + Channels, true,
                    static_cast<float>(c.position - static_cast<double>(i0)));
            c.position += step;
        }
        if (k == count)
            return;
        const auto i0 = static_cast<std::size_t>(c.position);
        const std::size_t i1 = i0 + 1 < frames ? i0 + 1 : 0;
        frameAt(k, data + i0 * Channels, data + i1 * Channels, i0 + 1 < frames || looping,
                static_cast<float>(c.position - static_cast<double>(i0)));
        ++k;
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
    // The ramp's first step is taken before the first frame and its last frame is at the
    // new gain; a block without a change is flat.
    Cursor cursor{position, target, (target - from) / static_cast<float>(count)};
    const auto data = clip->Data();
    if (clip->Channels() == 2)
        RenderFrames<2>(data.data(), clip->Frames(), stereoOut.data(), count, step, looping,
                        cursor);
    else
        RenderFrames<1>(data.data(), clip->Frames(), stereoOut.data(), count, step, looping,
                        cursor);
    position = cursor.position;
    if (cursor.ended)
        Halt();
}

}  // namespace platform
