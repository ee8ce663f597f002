#pragma once
// The audio engine as the application runs it: the output device of a mixer (the main one
// by default) and the work the frame loop does for it. Each frame, in the driver's queued
// phase, background clip loads are delivered (their completions run there, on the main
// thread) and the null device is advanced by the frame's unscaled time; speakers keep their
// own time.
//
// One device per mixer: two would both move its clock. Main thread only.

#include <memory>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

class FrameDriver;

class AudioSystem {
public:
    // Opens the output (see AudioDevice::Open: speakers fall back to the null device).
    explicit AudioSystem(AudioOutput output, AudioMixer& mixer = AudioMixer::Main(),
                         AudioClipLoader& loader = AudioClipLoader::Main());
    // With a device of the caller's making (a recorder); null falls back to the null device.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device,
                         AudioMixer& mixer = AudioMixer::Main(),
                         AudioClipLoader& loader = AudioClipLoader::Main());
    // Closes the device; the mixer and the loader stay as they are.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() const { return mixer_; }
    AudioClipLoader& Loader() const { return loader_; }
    AudioDevice& Device() const { return *device_; }

    // With it on, each frame first waits for the background loads under way, so a clip is
    // ready at the same frame in every session and a recording of a seed repeats to the
    // byte (the headless runner). A window keeps it off: a frame never waits for the disk.
    void SetLoadsFollowFrames(bool on) { loadsFollowFrames_ = on; }

    // One frame's work (see above), with the frame's unscaled seconds.
    void OnFrame(double unscaledSeconds);
    // Hangs OnFrame on the driver's queued phase with Time::UnscaledDeltaTime(). The driver
    // cannot drop a hook, so this system must outlive the driver's frames.
    void AttachTo(FrameDriver& driver);

private:
    AudioMixer& mixer_;
    AudioClipLoader& loader_;
    std::unique_ptr<AudioDevice> device_;
    static constexpr double kForgetPlayedSeconds = 2.0;
    double sinceForget_ = 0.0;
    bool loadsFollowFrames_ = false;
};

}  // namespace platform
