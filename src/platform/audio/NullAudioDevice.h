#pragma once
// A device without a sound card: mixing happens when Advance is called, into a buffer that
// is thrown away, so sources play, end and schedule exactly as with speakers while time is
// simulated. The clock follows the sum of the seconds advanced, rounded to whole frames
// without drift (a thousand steps of 1/60 s are exactly 800 000 frames at 48 kHz).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class NullAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kDefaultBlockFrames = 512;

    // Mixes in blocks of at most blockFrames (at least 1).
    explicit NullAudioDevice(AudioMixer& mixer, std::size_t blockFrames = kDefaultBlockFrames);

    void Advance(double seconds) override;
    // Mixes exactly this many frames (leaving the fraction Advance carries alone).
    void AdvanceFrames(std::uint64_t frames);
    int SampleRate() const override;
    std::string_view Name() const override { return "null"; }

private:
    AudioMixer& mixer_;
    std::vector<float> discard_;
    double owedFrames_ = 0.0;  // the part of a frame advanced but not yet mixed (-0.5..0.5)
};

}  // namespace platform
