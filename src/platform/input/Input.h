#pragma once
// The input device the game reads. Until a device is installed a ScriptedInput with nothing
// queued stands in, so the game reads "no input" rather than crashing.

#include "platform/input/InputDevice.h"

namespace platform {

class Input {
public:
    static InputDevice& Current();
    // Not owned; pass null to return to the stand-in. The caller keeps it alive.
    static void Install(InputDevice* device);
};

}  // namespace platform
