/*
 * Builds clips of 16-bit samples from a vector, from a view of memory owned elsewhere, or from
 * floats. Channels, rate and sample count are checked before a clip is made, and a failed check
 * returns null.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>

namespace platform {

AudioClipPtr AudioClip::FromPcm16(std::string name, int channels, int frequency,
                                  std::vector<std::int16_t> interleaved) {
    if (channels < 1 || channels > 2 || frequency < kMinFrequency || frequency > kMaxFrequency)
        return nullptr;
    // Samples must fill whole frames: 6 stereo samples are 3 frames, 7 are refused.
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0)
        return nullptr;
    return AudioClipPtr(
        new AudioClip(std::move(name), channels, frequency, std::move(interleaved), {}, {}));
}

AudioClipPtr AudioClip::FromPcm16View(std::string name, int channels, int frequency,
                                      std::span<const std::int16_t> interleaved,
                                      std::shared_ptr<const void> keeper) {
    if (channels < 1 || channels > 2 || frequency < kMinFrequency || frequency > kMaxFrequency)
        return nullptr;
    // The view is read in place, so its address must suit a 16-bit integer as well.
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0 ||
        reinterpret_cast<std::uintptr_t>(interleaved.data()) % alignof(std::int16_t) != 0)
        return nullptr;
    // The clip takes the keeper along with the view, to hold the samples' memory for as long as it
    // needs them.
    return AudioClipPtr(
        new AudioClip(std::move(name), channels, frequency, {}, interleaved, std::move(keeper)));
}

AudioClipPtr AudioClip::FromFloats(std::string name, int channels, int frequency,
                                   std::span<const float> interleaved) {
    std::vector<std::int16_t> data(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i)
        data[i] = ToPcm16(interleaved[i]);
    // FromPcm16 does the checking, so bad arguments return null only after the conversion.
    return FromPcm16(std::move(name), channels, frequency, std::move(data));
}

std::int16_t AudioClip::ToPcm16(double sample) {
    // NaN would slip through both comparisons below and reach lround, which has no defined result
    // for it.
    if (!std::isfinite(sample))
        return 0;
    const double clipped = sample < -1.0 ? -1.0 : (sample > 1.0 ? 1.0 : sample);
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, rounded to 16384.
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0));
}

}  // namespace platform
