#pragma once
// One playing line of the mixer: what an AudioSource (or one of its one-shots) has asked
// for, and where playback stands. Internal to the audio engine: only AudioMixer and
// AudioSource touch voices, always under the mixer's lock.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerGroupId.h"

namespace platform {

struct AudioVoice {
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint32_t kNoOwner = std::numeric_limits<std::uint32_t>::max();

    enum class Use : std::uint8_t { Free, Source, OneShot };
    enum class State : std::uint8_t { Stopped, Scheduled, Playing };

    Use use = Use::Free;
    State state = State::Stopped;
    bool paused = false;  // by the source itself (the listener's pause is the mixer's)
    bool loop = false;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool gainPrimed = false;  // lastGain holds the gain of the previous block
    MixerGroupId group = MixerGroupId::Master;
    std::uint32_t owner = kNoOwner;  // a one-shot's source voice
    float volume = 1.0f;             // a one-shot's is its volume scale
    float pitch = 1.0f;
    float lastGain = 0.0f;
    double position = 0.0;  // in clip frames
    std::uint64_t startFrame = 0;
    std::uint64_t endFrame = kNever;
    AudioClipPtr clip;

    // Back to not playing, at the start of the clip.
    void Halt() {
        state = State::Stopped;
        paused = false;
        position = 0.0;
        endFrame = kNever;
    }

    // Adds frames of this voice to interleaved stereo output, reading the clip at `step`
    // clip frames per output frame (linear interpolation) and ramping the gain from the
    // previous block's to `gain` to avoid clicks. Halts the voice when a clip that does not
    // loop runs out.
    void Render(std::span<float> stereoOut, double step, float gain, bool looping);
};

}  // namespace platform
