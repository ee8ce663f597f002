/*
 * Picks the output that will pull from the mixer: the SDL device if speakers are wanted and open,
 * otherwise the null device, so callers get a device either way.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, AudioOutput output) {
    if (output == AudioOutput::Speakers) {
        if (auto speakers = SdlAudioDevice::Open(mixer))
            return speakers;
        Log::Warning("Audio: no sound device, playing silently");
    }
    return std::make_unique<NullAudioDevice>(mixer);
}

}  // namespace platform
