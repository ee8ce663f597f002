#pragma once
// Sound as floats: interleaved samples in -1..1 at a sample rate, mono or stereo.

#include <cstddef>
#include <vector>

namespace artgen {

struct SoundBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved: frame f, channel c at f * channels + c

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
    float At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)];
    }
};

}  // namespace artgen
