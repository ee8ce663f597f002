#pragma once
// A named call placed at a frame of a clip. When playback reaches the frame, the animator
// calls every operation registered under `function` (see Animator::RegisterAnimationEvent)
// with this record, so one receiver can read the optional arguments.

#include <string>

namespace platform {

struct AnimationEvent {
    // 0 .. the clip's frame count: frame k fires when frame k starts showing; the frame
    // count itself means the end of the clip (a one-shot fires it once when it finishes).
    int frame = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

}  // namespace platform
