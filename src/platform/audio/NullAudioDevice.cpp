/*
 * Turns elapsed seconds into whole frames and has the mixer render them into a scratch buffer,
 * which moves playback on without sound.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/AudioMixer.h"

namespace platform {

NullAudioDevice::NullAudioDevice(AudioMixer& mixer, std::size_t blockFrames)
    : mixer_(mixer), discard_(2 * std::max<std::size_t>(blockFrames, 1)) {}

void NullAudioDevice::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return;
    owedFrames_ += seconds * mixer_.SampleRate();
    // Rounding to nearest carries the error either way: steps worth 0.3 frames mix 0, then 1
    // (owing -0.4), then 0.
    const double whole = std::round(owedFrames_);
    owedFrames_ -= whole;
    if (whole >= 1.0)
        AdvanceFrames(static_cast<std::uint64_t>(whole));
}

void NullAudioDevice::AdvanceFrames(std::uint64_t frames) {
    const std::uint64_t block = discard_.size() / 2;
    while (frames > 0) {
        // With 512-frame blocks, 800 frames become 512 and 288.
        const std::uint64_t n = std::min(frames, block);
        mixer_.Mix(std::span<float>(discard_.data(), static_cast<std::size_t>(2 * n)));
        frames -= n;
    }
}

int NullAudioDevice::SampleRate() const {
    return mixer_.SampleRate();
}

}  // namespace platform
