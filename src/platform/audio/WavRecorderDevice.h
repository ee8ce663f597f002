#pragma once
// A device without a sound card that keeps what it mixes: like the null device it mixes
// when simulated time passes, and it writes every mixed frame to a WAV file (16-bit stereo
// PCM at the mixer's rate), so a headless run can be listened to and measured.
//
// The file is complete whenever the device is destroyed: its header is written again with
// the real sizes then. A WAV holds at most 4 GiB; frames past that are not written (one
// warning). Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class WavRecorderDevice final : public AudioDevice {
public:
    // Null, with the reason logged, when the file cannot be created.
    static std::unique_ptr<WavRecorderDevice> Open(AudioMixer& mixer,
                                                   const std::filesystem::path& file);
    ~WavRecorderDevice() override;

    void Advance(double seconds) override;
    int SampleRate() const override;
    std::string_view Name() const override { return "recorder"; }
    std::uint64_t FramesWritten() const { return framesWritten_; }

private:
    static constexpr std::size_t kBlockFrames = 512;
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

    WavRecorderDevice(AudioMixer& mixer, std::ofstream file);
    void WriteHeader();

    AudioMixer& mixer_;
    std::ofstream file_;
    std::vector<float> block_;
    double owedFrames_ = 0.0;
    std::uint64_t framesWritten_ = 0;
    bool full_ = false;
};

}  // namespace platform
