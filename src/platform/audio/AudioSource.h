#pragma once
// A component that plays clips through the audio mixer (AudioMixer::Main() unless another
// is given). It owns one voice of the mixer for its whole life.
//
// Settings (volume 0..1, pitch 0..3, loop, mute, ignore-listener-pause, output group) take
// effect at the next mixed block, also while playing. Non-finite values are ignored. Pitch
// is the playback rate: 0.5 plays an octave lower and twice as long; 0 holds the source
// where it is, silent.
//
// Playback: Play starts at the next mixed block; PlayScheduled starts on the exact frame of
// an audio-clock time (DspTime; a time already past starts at the next block). Both begin
// at the clip's start, or at the time SetPlaybackTime chose while stopped, and clear an end
// set before. SetScheduledEndTime then stops a started or scheduled source on the exact
// frame of a clock time. Stop halts and rewinds; Pause holds the position until UnPause. A
// clip that does not loop stops and rewinds at its end. Without a clip, Play does nothing.
//
// IsPlaying is true from Play or PlayScheduled until the source stops (by Stop, its end or
// its scheduled end), also while it waits for its scheduled start, while muted and while
// held by the listener's pause; false while paused by Pause.
//
// One-shots (PlayOneShot) play a clip once on top of whatever the source plays, any number
// at a time; they follow the source's volume, pitch, mute, group and pauses, end with Stop,
// and do not count for IsPlaying.
//
// A source that is disabled, or whose object is inactive, is stopped and refuses to play
// (with a warning), as a silent object should not be heard. Main thread only.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerGroupId.h"
#include "platform/object/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    static constexpr float kMaxPitch = 3.0f;

    AudioSource();
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource() override;

    AudioMixer& Mixer() const { return mixer_; }

    const AudioClipPtr& Clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(AudioClipPtr clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);
    MixerGroupId OutputGroup() const { return group_; }
    // A group the mixer does not have is refused (logged).
    void SetOutputGroup(MixerGroupId group);

    void Play();
    void PlayScheduled(double dspTime);
    // Ignored (with a warning) unless the source is playing or scheduled.
    void SetScheduledEndTime(double dspTime);
    void Stop();
    void Pause();
    void UnPause();
    // Ignored for a null clip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    bool IsPlaying() const;
    // Seconds into the clip.
    double PlaybackTime() const;
    // Clamped into the clip; 0 without a clip.
    void SetPlaybackTime(double seconds);

protected:
    void OnDisable() override;

private:
    bool CanPlay(const char* what);
    void Start(bool scheduled, double dspTime);

    AudioMixer& mixer_;
    AudioMixer::VoiceIndex voice_;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    MixerGroupId group_ = MixerGroupId::Master;
};

}  // namespace platform
