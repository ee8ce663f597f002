/*
 * Opens an SDL output and lets SDL pull sound from the mixer: Open agrees on a format, passes the
 * card's rate to the mixer and starts playback, after which SDL calls Callback on its own thread
 * for each buffer. The mixer must outlive the device.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <span>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, int preferredRate,
                                                     int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Cannot start SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(
        bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : kDefaultBufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    // The callback gets this raw pointer, so the object must stay at one address; the unique_ptr
    // can move without moving it.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Format and channels stay ours (SDL converts); rate and buffer size may follow the card.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        Log::Error(std::string("Cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->device_ = id;
    device->rate_ = have.freq;
    device->bufferFrames_ = have.samples;
    if (const char* driver = SDL_GetCurrentAudioDriver())
        device->driver_ = driver;
    // SDL opens devices paused, so the mixer has the real rate before the first callback asks for
    // sound.
    mixer.SetSampleRate(have.freq);
    SDL_PauseAudioDevice(id, 0);
    Log::Info("Audio: " + device->driver_ + ", " + std::to_string(have.freq) + " Hz, " +
              std::to_string(have.samples) + " frames per block");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing comes first: once it returns, no callback can still be using this object.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes: 512 stereo frames arrive as 4096, which makes 1024 floats.
    const auto floats = static_cast<std::size_t>(bytes) / sizeof(float);
    device->mixer_.Mix(std::span<float>(reinterpret_cast<float*>(stream), floats));
}

}  // namespace platform
