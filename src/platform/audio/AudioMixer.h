#pragma once
// The game's own mixer: sums every playing source into float stereo at its sample rate,
// through flat mixer groups, and keeps the audio clock.
//
// Devices pull from it: the SDL device from its audio callback, the null device when the
// headless runner or a test advances simulated time; tests read the mixed frames with Mix.
//
// The audio clock (DspTime) is frames mixed / sample rate: it only moves forward, in
// whole blocks, and a start scheduled on it lands on the exact frame.
//
// Output level of a source: its volume x its group's volume x the listener volume, zero
// while muted; its rate: clip rate / mixer rate x its pitch x its group's pitch (clips are
// resampled on the fly, with linear interpolation). The sum is clipped to -1..1. Volume
// changes ramp over one block so they do not click.
//
// Listener pause: sources that do not ignore it stop advancing (and sound nothing) while it
// is on, and go on where they were when it is lifted; scheduled starts of such sources wait
// for it to be lifted. The clock runs on.
//
// Threads: the game calls everything from the main thread; Mix runs on the device's thread.
// One mutex guards the shared state. Mix holds it for one block; main-thread calls hold it
// only to copy a few values in or out (never for I/O, and the clip memory a source lets go
// of is freed after the lock is released), so the audio thread never waits long, and Mix
// itself neither allocates nor frees memory. Growing the voice table (the first time more
// sources exist than ever before) allocates on the main thread under the lock.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/MixerGroupId.h"

namespace platform {

class AudioMixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr std::size_t kMaxGroups = 8;
    // A runaway guard: more sources and one-shots than this at once is a leak.
    static constexpr std::size_t kMaxVoices = 1024;
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr float kMinGroupPitch = 0.1f;
    static constexpr float kMaxGroupPitch = 10.0f;

    // The mixer of the game, at kDefaultSampleRate until a device says otherwise.
    static AudioMixer& Main();

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- output and clock ---

    // Mixes the next frames into interleaved stereo (size / 2 frames; an odd last value is
    // set to 0) and advances the clock by them. Called by one device thread at a time.
    void Mix(std::span<float> stereoOut);
    int SampleRate() const;
    // The device's rate, set when it opens: the clock and every scheduled start and end
    // are rescaled so that they keep their time in seconds. Rates outside
    // AudioClip::kMinFrequency..kMaxFrequency are refused (logged).
    void SetSampleRate(int sampleRate);
    // Seconds of audio mixed so far (frames / rate).
    double DspTime() const;
    std::uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // --- groups and exposed parameters ---

    // A new group with volume 0 dB and pitch 1. Its id, or nothing (logged) when the name is
    // empty or taken, or kMaxGroups exist. Master is named "Master".
    std::optional<MixerGroupId> AddGroup(std::string_view name);
    std::optional<MixerGroupId> FindGroup(std::string_view name) const;

    // Gives a group's volume or pitch a name for SetFloat/GetFloat ("MusicVolume"). False
    // (logged) when the name is empty or taken or the group does not exist.
    bool ExposeParameter(std::string_view name, MixerGroupId group, MixerParameter what);
    // Sets an exposed parameter. Volumes are clamped to kSilenceDb..kMaxDb; at kSilenceDb
    // the group is silent. Pitches are clamped to kMinGroupPitch..kMaxGroupPitch. False
    // (logged) for an unknown name or a value that is not finite, which changes nothing.
    bool SetFloat(std::string_view name, float value);
    // The value as stored (after clamping); nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view name) const;

    // The level a decibel value stands for (0 dB -> 1, -6 dB -> ~0.5, -80 dB -> 0).
    static float DecibelsToGain(float db);

    // --- listener ---

    // A factor on everything, clamped to 0..1 (non-finite values are ignored).
    void SetListenerVolume(float volume);
    float ListenerVolume() const;
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const;

    // Voices held by sources and unfinished one-shots (tests watch it for leaks).
    std::size_t ActiveVoices() const;

private:
    friend class AudioSource;
    using VoiceIndex = std::uint32_t;
    static constexpr VoiceIndex kNoVoice = AudioVoice::kNoOwner;

    struct Group {
        std::string name;
        float volumeDb = 0.0f;
        float gain = 1.0f;
        float pitch = 1.0f;
    };
    struct Exposed {
        std::string name;
        MixerGroupId group;
        MixerParameter what;
    };

    // For AudioSource: a voice of its own, and its one-shots. Both return kNoVoice (logged)
    // when kMaxVoices are in use.
    VoiceIndex ClaimVoice();
    void ReleaseVoice(VoiceIndex voice);
    void StartOneShot(VoiceIndex owner, AudioClipPtr clip, float volumeScale);
    // Halts the one-shots a source voice started (lock held).
    void HaltOneShots(VoiceIndex owner);
    // Changes a voice under the lock. Clips the edit lets go of go into Releasing(), which
    // is emptied after the lock is released.
    template <class F>
    auto EditVoice(VoiceIndex voice, F&& edit) {
        const ReleaseAfter release{releasing_};
        std::lock_guard lock(mutex_);
        return edit(voices_[voice]);
    }
    std::vector<AudioClipPtr>& Releasing() { return releasing_; }
    std::uint64_t FrameAt(double dspTime) const;  // lock held

    // Frees the clips let go of under the lock, once the lock is gone (declare it first).
    struct ReleaseAfter {
        std::vector<AudioClipPtr>& clips;
        ~ReleaseAfter() { clips.clear(); }
    };

    // A free slot, reusing a finished one-shot, or growing the table. Lock held.
    VoiceIndex FindSlot();
    const Exposed* FindExposed(std::string_view name) const;
    bool GroupExists(MixerGroupId id) const;

    mutable std::mutex mutex_;
    std::vector<AudioVoice> voices_;
    std::array<Group, kMaxGroups> groups_;
    std::size_t groupCount_ = 1;
    std::vector<Exposed> exposed_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    int sampleRate_;
    std::vector<AudioClipPtr> releasing_;  // main thread only
    std::atomic<std::uint64_t> framesMixed_{0};
};

}  // namespace platform
