/*
 * Turns calls on a game object's component into edits of one mixer voice, claimed at construction
 * and released at destruction. Settings live twice: in the fields that the getters read, and in
 * the voice that the mixer plays from, so a setter writes both. Playback state, position and
 * schedule exist only in the voice and are reached through EditVoice, under the mixer's lock. When
 * no voice could be claimed, settings such as volume are still remembered but playback calls do
 * nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace platform {

using State = AudioVoice::State;

AudioSource::AudioSource() : AudioSource(AudioMixer::Main()) {}

AudioSource::AudioSource(AudioMixer& mixer) : mixer_(mixer), voice_(mixer.ClaimVoice()) {}

AudioSource::~AudioSource() {
    mixer_.ReleaseVoice(voice_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (voice_ == AudioMixer::kNoVoice)
        return;
    // Halting comes first because the position counts frames of the old clip. The old clip is
    // moved to the mixer's Releasing list instead of being dropped inside the edit. One-shots
    // already sounding are left alone.
    mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        v.Halt();
        mixer_.Releasing().push_back(std::exchange(v.clip, clip_));
    });
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let a NaN through, so it is turned away before either copy changes.
    if (!std::isfinite(volume))
        return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [&](AudioVoice& v) { v.volume = volume_; });
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch))
        return;
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [&](AudioVoice& v) { v.pitch = pitch_; });
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [&](AudioVoice& v) { v.loop = loop; });
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [&](AudioVoice& v) { v.mute = mute; });
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [&](AudioVoice& v) { v.ignoreListenerPause = ignore; });
}

void AudioSource::SetOutputGroup(MixerGroupId group) {
    if (voice_ == AudioMixer::kNoVoice)
        return;
    // The existence check and the assignment share one edit, so no other edit can fall between
    // them. The error is logged after the lock is let go, and group_ changes only once the voice
    // has taken the group.
    const bool known = mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        if (!mixer_.GroupExists(group))
            return false;
        v.group = group;
        return true;
    });
    if (!known) {
        Log::Error("Audio source on " + gameObject().Name() + ": no mixer group " +
                   std::to_string(static_cast<int>(group)));
        return;
    }
    group_ = group;
}

bool AudioSource::CanPlay(const char* what) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("Cannot ") + what + " a disabled audio source on " +
                     gameObject().Name());
        return false;
    }
    return voice_ != AudioMixer::kNoVoice;
}

void AudioSource::Start(bool scheduled, double dspTime) {
    // CanPlay runs first, so a disabled source warns even when it has no clip.
    if (!CanPlay("play") || !clip_)
        return;
    mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        // A stopped voice keeps its position: SetPlaybackTime(2.0) on a 44100 Hz clip leaves
        // 88200, and playback begins there. A voice already under way goes back to 0.
        if (v.state != State::Stopped || v.paused)
            v.position = 0.0;  // a restart, not a start from a chosen time
        v.paused = false;
        v.endFrame = AudioVoice::kNever;
        // The next Render then begins at its target gain instead of ramping from the gain of an
        // earlier playback.
        v.gainPrimed = false;
        v.state = State::Scheduled;
        // Frame 0 is never in the future, so an unscheduled start is due at once.
        v.startFrame = scheduled ? mixer_.FrameAt(dspTime) : 0;
    });
}

void AudioSource::Play() {
    Start(false, 0.0);
}

void AudioSource::PlayScheduled(double dspTime) {
    Start(true, dspTime);
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    if (voice_ == AudioMixer::kNoVoice)
        return;
    const bool set = mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        // Must follow Play or PlayScheduled, since both reset endFrame to kNever.
        if (v.state == State::Stopped)
            return false;
        v.endFrame = mixer_.FrameAt(dspTime);
        return true;
    });
    if (!set)
        Log::Warning("Audio source on " + gameObject().Name() +
                     ": a scheduled end needs a playing or scheduled source");
}

void AudioSource::Stop() {
    if (voice_ == AudioMixer::kNoVoice)
        return;
    mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        v.Halt();
        // One-shots play on voices of their own, which Halt on this one does not reach.
        mixer_.HaltOneShots(voice_);
    });
}

void AudioSource::Pause() {
    // Pausing a stopped source leaves the flag false, so it has no effect on a later start.
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [](AudioVoice& v) { v.paused = v.state != State::Stopped; });
}

void AudioSource::UnPause() {
    if (voice_ != AudioMixer::kNoVoice)
        mixer_.EditVoice(voice_, [](AudioVoice& v) { v.paused = false; });
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !CanPlay("play a one-shot on"))
        return;
    // Negative scales become silence, but there is no upper limit: 2.0 doubles the one-shot's
    // volume.
    if (!std::isfinite(volumeScale))
        volumeScale = 1.0f;
    mixer_.StartOneShot(voice_, std::move(clip), std::max(volumeScale, 0.0f));
}

bool AudioSource::IsPlaying() const {
    if (voice_ == AudioMixer::kNoVoice)
        return false;
    return mixer_.EditVoice(voice_,
                            [](AudioVoice& v) { return v.state != State::Stopped && !v.paused; });
}

double AudioSource::PlaybackTime() const {
    if (voice_ == AudioMixer::kNoVoice)
        return 0.0;
    return mixer_.EditVoice(
        voice_, [](AudioVoice& v) { return v.clip ? v.position / v.clip->Frequency() : 0.0; });
}

void AudioSource::SetPlaybackTime(double seconds) {
    if (voice_ == AudioMixer::kNoVoice || !std::isfinite(seconds))
        return;
    mixer_.EditVoice(voice_, [&](AudioVoice& v) {
        if (!v.clip)
            return;
        // Render indexes the samples with the whole part of the position, so it must stay below
        // the frame count. Seeking to 5 s in a 44100-frame clip at 44100 Hz gives 220500, clamped
        // to just under 44100, which reads frame 44099.
        const double last = std::nextafter(static_cast<double>(v.clip->Frames()), 0.0);
        v.position = std::clamp(seconds * v.clip->Frequency(), 0.0, last);
    });
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
