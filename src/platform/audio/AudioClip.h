#pragma once
// A decoded sound: 16-bit samples, mono or stereo, at the rate it was recorded at. Clips are
// immutable once made and shared by pointer between the game, sources and the mixer, so the
// audio thread can read one while the main thread hands it around.
//
// Samples are kept as 16-bit integers whatever the file held: a few minutes of music per
// track must fit in a phone's memory, and 16 bits is far beyond what the game can hear.
// The mixer resamples on the fly, so a clip keeps its own rate.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    // Builds a clip from interleaved 16-bit samples. Null when channels is not 1 or 2, the
    // frequency is outside kMinFrequency..kMaxFrequency, or the sample count is zero or not
    // a whole number of frames.
    static AudioClipPtr FromPcm16(std::string name, int channels, int frequency,
                                  std::vector<std::int16_t> interleaved);
    // The same over samples held elsewhere (a mapped file): the clip keeps `keeper` alive as
    // long as it lives and never copies the samples. Null on the same faults, or when the
    // samples are not 2-byte aligned.
    static AudioClipPtr FromPcm16View(std::string name, int channels, int frequency,
                                      std::span<const std::int16_t> interleaved,
                                      std::shared_ptr<const void> keeper);
    // The same from floats in -1..1: louder values are clipped, NaN and infinities become 0.
    static AudioClipPtr FromFloats(std::string name, int channels, int frequency,
                                   std::span<const float> interleaved);
    // The float to 16-bit rule every decoder shares.
    static std::int16_t ToPcm16(double sample);

    // A view's span points into the clip itself when it owns its samples.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Samples per channel (frames).
    std::size_t Frames() const { return data_.size() / static_cast<std::size_t>(channels_); }
    // Frames() / Frequency(), in seconds.
    double Length() const {
        return static_cast<double>(Frames()) / static_cast<double>(frequency_);
    }
    // Interleaved samples, Frames() x Channels().
    std::span<const std::int16_t> Data() const { return data_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> owned,
              std::span<const std::int16_t> view, std::shared_ptr<const void> keeper)
        : name_(std::move(name)),
          channels_(channels),
          frequency_(frequency),
          owned_(std::move(owned)),
          keeper_(std::move(keeper)),
          data_(owned_.empty() ? view : std::span<const std::int16_t>(owned_)) {}

    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> owned_;     // decoded samples, or empty for a view
    std::shared_ptr<const void> keeper_;  // what holds a view's samples
    std::span<const std::int16_t> data_;  // owned_ or the view
};

}  // namespace platform
