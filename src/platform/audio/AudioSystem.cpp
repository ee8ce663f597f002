/*
 * Runs the per-frame audio work in a fixed order: finished clip loads are delivered, then the
 * device advances, so a sound started by a load's completion can be mixed in the same frame. Every
 * few seconds it also lets go of mapped music pages.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/app/FrameDriver.h"
#include "platform/audio/MappedFile.h"
#include "platform/time/Time.h"

namespace platform {

AudioSystem::AudioSystem(AudioOutput output, AudioMixer& mixer, AudioClipLoader& loader)
    : mixer_(mixer), loader_(loader), device_(AudioDevice::Open(mixer, output)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, AudioMixer& mixer,
                         AudioClipLoader& loader)
    : mixer_(mixer),
      loader_(loader),
      device_(device ? std::move(device) : AudioDevice::Open(mixer, AudioOutput::Null)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnFrame(double unscaledSeconds) {
    if (loadsFollowFrames_)
        loader_.WaitForInFlight();
    loader_.DeliverCompleted();
    device_->Advance(unscaledSeconds);
    // What the music has played goes from memory every few seconds (MappedFile).
    sinceForget_ += unscaledSeconds;
    // The timer restarts from zero: with frames of 0.5 s, every fourth one forgets pages.
    if (sinceForget_ >= kForgetPlayedSeconds) {
        sinceForget_ = 0.0;
        MappedFile::ForgetReadPages();
    }
}

void AudioSystem::AttachTo(FrameDriver& driver) {
    driver.AddHook(FramePhase::Queued, [this] { OnFrame(Time::UnscaledDeltaTime()); });
}

}  // namespace platform
