#pragma once
// Where the mixer's output goes. A device pulls blocks from its mixer (AudioMixer::Mix) and
// thereby moves the audio clock: the SDL device from its audio thread as the sound card asks
// for them, the null device when it is told that simulated time has passed. The frame loop
// calls Advance with every frame's unscaled time either way; only the null device uses it.
//
// One device per mixer (two would both move its clock). A device must be destroyed before
// its mixer; once the destructor returns it never calls the mixer again.

#include <memory>
#include <string_view>

namespace platform {

class AudioMixer;

enum class AudioOutput {
    Speakers,  // the SDL device, or the null device when no sound card can be opened
    Null,      // headless runs and tests
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output for a mixer. Speakers that cannot be opened are logged as a warning
    // and replaced by the null device, so the game runs on (silently, its clock still
    // moving with the frames).
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, AudioOutput output);

    // Simulated seconds that passed (negative and non-finite values are ignored).
    virtual void Advance(double seconds) = 0;
    virtual int SampleRate() const = 0;
    // "null", or the SDL driver's name.
    virtual std::string_view Name() const = 0;
};

}  // namespace platform
