#pragma once
// The ears of the scene. The game keeps one on the object that owns its mute button; the
// volume and the pause are global, held by the main mixer, so they work from anywhere.
//
//   volume  a factor on all output, clamped to 0..1
//   pause   sources that do not ignore the listener's pause stop advancing while it is on
//           (see AudioMixer.h); music sources that ignore it play on
// Main thread only.

#include "platform/object/Component.h"

namespace platform {

class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace platform
