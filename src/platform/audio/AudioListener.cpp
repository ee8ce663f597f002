/*
 * Forwards the listener's static calls to the main mixer, which holds the values under its own
 * lock; no listener object needs to exist.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"

namespace platform {

float AudioListener::Volume() {
    return AudioMixer::Main().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioMixer::Main().SetListenerVolume(volume);
}

bool AudioListener::Paused() {
    return AudioMixer::Main().ListenerPaused();
}

void AudioListener::SetPaused(bool paused) {
    AudioMixer::Main().SetListenerPaused(paused);
}

}  // namespace platform
