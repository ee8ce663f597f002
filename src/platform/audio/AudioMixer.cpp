/*
 * Mixes voices into stereo blocks and keeps the frame clock that scheduled starts and ends are
 * measured on. Sources claim slots in one voice table, and one-shots take further slots that point
 * back to their owner's. Mix walks that table under the mutex, works out each voice's span, speed
 * and gain, lets the voice render itself, bends the sum below full scale and moves the clock last.
 * Slots are reused but never removed, so an index stays good while the table grows. Clips dropped
 * under the lock collect in releasing_ and are freed after it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace platform {

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

// The default rate is set first because SetSampleRate compares with it and leaves it standing when
// the requested rate is refused.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(kDefaultSampleRate) {
    groups_[0].name = "Master";
    voices_.reserve(64);
    releasing_.reserve(16);
    SetSampleRate(sampleRate);
}

// --- output and clock ---

void AudioMixer::Mix(std::span<float> stereoOut) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const std::size_t frames = stereoOut.size() / 2;
    if (frames == 0)
        return;
    std::lock_guard lock(mutex_);
    const std::uint64_t clock = framesMixed_.load(std::memory_order_relaxed);
    const std::uint64_t blockEnd = clock + frames;
    for (AudioVoice& v : voices_) {
        if (v.use == AudioVoice::Use::Free || v.state == AudioVoice::State::Stopped || !v.clip)
            continue;
        // A one-shot plays with its source's settings, at its own volume scale.
        const bool oneShot = v.use == AudioVoice::Use::OneShot;
        // Pause, mute, pitch and group are read from the owner's slot at every block, so changing
        // a source also changes the one-shots it has already started.
        const AudioVoice& settings = oneShot ? voices_[v.owner] : v;
        // Tested before the scheduled start, so a start that falls due during a pause stays
        // Scheduled and begins with the first block after the pause.
        if (settings.paused || (listenerPaused_ && !settings.ignoreListenerPause))
            continue;
        std::uint64_t from = clock;
        if (v.state == AudioVoice::State::Scheduled) {
            if (v.startFrame >= blockEnd)
                continue;
            // With the clock at 4800, a block of 512 frames and a start at 5000, from is 5000 and
            // rendering begins 200 frames, or 400 floats, into the block.
            from = std::max(clock, v.startFrame);
            v.state = AudioVoice::State::Playing;
            v.gainPrimed = false;
        }
        const std::uint64_t to = std::min(blockEnd, v.endFrame);
        // The clock runs on through a pause, so a voice's end may already have passed when it is
        // looked at again; it then stops without sounding.
        if (to <= from) {
            v.Halt();
            continue;
        }
        const Group& group = groups_[static_cast<std::size_t>(settings.group)];
        // Clip frames consumed per output frame: a 44100 Hz clip in a 48000 Hz mixer at pitch 1
        // advances 0.91875 frames each time.
        const double step =
            static_cast<double>(v.clip->Frequency()) / sampleRate_ * settings.pitch * group.pitch;
        if (step <= 0.0)
            continue;  // pitch 0 holds the voice where it is
        const float gain = settings.mute ? 0.0f
                                         : settings.volume * (oneShot ? v.volume : 1.0f) *
                                               group.gain * listenerVolume_;
        v.Render(stereoOut.subspan(2 * (from - clock), 2 * (to - from)), step, gain,
                 !oneShot && v.loop);
        if (to == v.endFrame)
            v.Halt();
    }
    // Several loud sounds at once add up past full scale: above the knee the sum bends
    // smoothly toward it instead of being cut flat (which crackles).
    constexpr float kKnee = 0.8f;
    // Sums up to 0.8 pass unchanged. A sum of 1.0 becomes 0.8 + 0.2 x tanh(1), about 0.952, and
    // larger sums approach 1 without passing it.
    for (float& s : stereoOut) {
        const float a = std::fabs(s);
        if (a > kKnee)
            s = std::copysign(kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee)), s);
    }
    framesMixed_.store(blockEnd, std::memory_order_release);
}

int AudioMixer::SampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

void AudioMixer::SetSampleRate(int sampleRate) {
    if (sampleRate < AudioClip::kMinFrequency || sampleRate > AudioClip::kMaxFrequency) {
        Log::Error("Audio mixer: refusing the sample rate " + std::to_string(sampleRate));
        return;
    }
    std::lock_guard lock(mutex_);
    if (sampleRate == sampleRate_)
        return;
    const double ratio = static_cast<double>(sampleRate) / sampleRate_;
    // kNever marks a time that is not set, so it must survive the change of rate unscaled.
    const auto rescale = [ratio](std::uint64_t frame) {
        return frame == AudioVoice::kNever
                   ? frame
                   : static_cast<std::uint64_t>(std::llround(static_cast<double>(frame) * ratio));
    };
    // The clock rounds up so that it never reads earlier than before the change.
    const double mixed = static_cast<double>(framesMixed_.load(std::memory_order_relaxed));
    framesMixed_.store(static_cast<std::uint64_t>(std::ceil(mixed * ratio)),
                       std::memory_order_release);
    for (AudioVoice& v : voices_) {
        v.startFrame = rescale(v.startFrame);
        v.endFrame = rescale(v.endFrame);
    }
    sampleRate_ = sampleRate;
}

double AudioMixer::DspTime() const {
    // The lock keeps the frame count and the rate a matching pair; SetSampleRate changes both, and
    // a mix of old and new would make the time jump.
    std::lock_guard lock(mutex_);
    return static_cast<double>(framesMixed_.load(std::memory_order_relaxed)) / sampleRate_;
}

std::uint64_t AudioMixer::FrameAt(double dspTime) const {
    if (!(dspTime > 0.0))
        return 0;  // also NaN: as soon as possible
    const double frame = std::round(dspTime * sampleRate_);
    // Converting a double beyond the 64-bit range is undefined, so huge and infinite times are
    // capped just short of kNever, which keeps its special meaning.
    return frame >= 1.8e19 ? AudioVoice::kNever - 1 : static_cast<std::uint64_t>(frame);
}

// --- groups and exposed parameters ---

std::optional<MixerGroupId> AudioMixer::AddGroup(std::string_view name) {
    std::lock_guard lock(mutex_);
    const char* why = nullptr;
    if (name.empty())
        why = "no name";
    else if (std::any_of(groups_.begin(), groups_.begin() + groupCount_,
                         [&](const Group& g) { return g.name == name; }))
        why = "the name is taken";
    else if (groupCount_ == kMaxGroups)
        why = "too many groups";
    if (why) {
        Log::Error("Audio mixer: cannot add the group '" + std::string(name) + "': " + why);
        return std::nullopt;
    }
    groups_[groupCount_] = Group{std::string(name)};
    // The id is the group's index. Slot 0 is Master and the count starts at 1, so the first group
    // added gets id 1 and seven fit beside Master.
    return static_cast<MixerGroupId>(groupCount_++);
}

std::optional<MixerGroupId> AudioMixer::FindGroup(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < groupCount_; ++i) {
        if (groups_[i].name == name)
            return static_cast<MixerGroupId>(i);
    }
    return std::nullopt;
}

bool AudioMixer::GroupExists(MixerGroupId id) const {
    return static_cast<std::size_t>(id) < groupCount_;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const Exposed& e : exposed_) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string_view name, MixerGroupId group, MixerParameter what) {
    std::lock_guard lock(mutex_);
    const char* why = name.empty()          ? "no name"
                      : FindExposed(name)   ? "the name is taken"
                      : !GroupExists(group) ? "no such group"
                                            : nullptr;
    if (why) {
        Log::Error("Audio mixer: cannot expose the parameter '" + std::string(name) + "': " + why);
        return false;
    }
    exposed_.push_back(Exposed{std::string(name), group, what});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    std::lock_guard lock(mutex_);
    const Exposed* e = FindExposed(name);
    if (!e || !std::isfinite(value)) {
        Log::Warning("Audio mixer: cannot set the parameter '" + std::string(name) + "' to " +
                     fmt::format("{}", value));
        return false;
    }
    Group& g = groups_[static_cast<std::size_t>(e->group)];
    if (e->what == MixerParameter::VolumeDb) {
        g.volumeDb = std::clamp(value, kSilenceDb, kMaxDb);
        // The gain is worked out here, once per change, so Mix need not call pow for each voice;
        // GetFloat still returns the decibels.
        g.gain = DecibelsToGain(g.volumeDb);
    } else {
        g.pitch = std::clamp(value, kMinGroupPitch, kMaxGroupPitch);
    }
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Exposed* e = FindExposed(name);
    if (!e)
        return std::nullopt;
    const Group& g = groups_[static_cast<std::size_t>(e->group)];
    return e->what == MixerParameter::VolumeDb ? g.volumeDb : g.pitch;
}

float AudioMixer::DecibelsToGain(float db) {
    // The floor gives exact silence where the formula would leave 0.0001 at -80 dB. The negated
    // test sends NaN to silence as well.
    if (!(db > kSilenceDb))
        return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

// --- listener ---

void AudioMixer::SetListenerVolume(float volume) {
    if (!std::isfinite(volume))
        return;
    std::lock_guard lock(mutex_);
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::ListenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void AudioMixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

bool AudioMixer::ListenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

std::size_t AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    // A source counts even while it is stopped, because it holds its slot until released; a
    // finished one-shot does not, although its slot is reset only later.
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const AudioVoice& v) {
            return v.use == AudioVoice::Use::Source ||
                   (v.use == AudioVoice::Use::OneShot && v.state != AudioVoice::State::Stopped);
        }));
}

// --- voices ---

AudioMixer::VoiceIndex AudioMixer::FindSlot() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        AudioVoice& v = voices_[i];
        const bool finishedOneShot =
            v.use == AudioVoice::Use::OneShot && v.state == AudioVoice::State::Stopped;
        if (v.use == AudioVoice::Use::Free || finishedOneShot) {
            // If this is the last pointer to the clip, dropping it here would free its samples
            // under the lock, so it is parked for ReleaseAfter.
            releasing_.push_back(std::move(v.clip));
            v = AudioVoice{};
            return static_cast<VoiceIndex>(i);
        }
    }
    if (voices_.size() >= kMaxVoices)
        return kNoVoice;
    voices_.emplace_back();
    return static_cast<VoiceIndex>(voices_.size() - 1);
}

AudioMixer::VoiceIndex AudioMixer::ClaimVoice() {
    // Locals are destroyed in reverse order, so declaring this before the lock makes the clips go
    // only after the mutex is released.
    const ReleaseAfter release{releasing_};
    std::lock_guard lock(mutex_);
    const VoiceIndex slot = FindSlot();
    if (slot == kNoVoice) {
        Log::Error("Audio mixer: no voice left for a new source");
        return kNoVoice;
    }
    voices_[slot].use = AudioVoice::Use::Source;
    return slot;
}

// One-shots must go with their owner: Mix reads their settings through the owner's index, and once
// that slot is reused they would follow a different source.
void AudioMixer::HaltOneShots(VoiceIndex owner) {
    for (AudioVoice& v : voices_) {
        if (v.use == AudioVoice::Use::OneShot && v.owner == owner) {
            v.Halt();
            releasing_.push_back(std::move(v.clip));
            v = AudioVoice{};
        }
    }
}

void AudioMixer::ReleaseVoice(VoiceIndex voice) {
    if (voice == kNoVoice)
        return;
    const ReleaseAfter release{releasing_};
    std::lock_guard lock(mutex_);
    HaltOneShots(voice);
    releasing_.push_back(std::move(voices_[voice].clip));
    voices_[voice] = AudioVoice{};
}

void AudioMixer::StartOneShot(VoiceIndex owner, AudioClipPtr clip, float volumeScale) {
    const ReleaseAfter release{releasing_};
    std::lock_guard lock(mutex_);
    const VoiceIndex slot = FindSlot();
    // The clip must not be null, since its name is read here when the table is full.
    if (slot == kNoVoice) {
        Log::Error("Audio mixer: no voice left for a one-shot of " + clip->Name());
        return;
    }
    AudioVoice& v = voices_[slot];
    v.use = AudioVoice::Use::OneShot;
    v.owner = owner;
    // The scale goes into the one-shot's own volume, which Mix multiplies by the owner's: a scale
    // of 0.5 on a source at 0.5 plays at 0.25 before group and listener.
    v.volume = volumeScale;
    v.clip = std::move(clip);
    v.state = AudioVoice::State::Playing;
}

}  // namespace platform
