#pragma once
// The sound card, through SDL2: float32 stereo at the preferred rate, or at the device's own
// rate when it insists (the mixer is switched to it before the first callback). SDL's audio
// thread pulls blocks from the mixer; nothing else runs there.
//
// SDL_AUDIODRIVER (or the SDL hint of that name) picks the driver; "dummy" gives a device
// without sound for machines without one. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace platform {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int kDefaultBufferFrames = 512;

    // Opens the default output device and starts it. Null, with the reason logged, when the
    // audio subsystem or the device cannot be opened.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, int preferredRate = 48000,
                                                int bufferFrames = kDefaultBufferFrames);
    // Closes the device: when it returns, the callback has run for the last time.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The sound card keeps the time: nothing to do.
    void Advance(double) override {}
    int SampleRate() const override { return rate_; }
    std::string_view Name() const override { return driver_; }
    int BufferFrames() const { return bufferFrames_; }

private:
    SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    int bufferFrames_ = 0;
    std::string driver_;
};

}  // namespace platform
