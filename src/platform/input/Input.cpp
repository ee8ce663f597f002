/*
 * Hands out the installed device, or a scripted one built on first need while no device is
 * installed.
 */
#include "platform/input/Input.h"

#include "platform/input/ScriptedInput.h"

namespace platform {
namespace {
InputDevice* installed = nullptr;

InputDevice& StandIn() {
    static ScriptedInput none;
    return none;
}
}  // namespace

InputDevice& Input::Current() {
    return installed ? *installed : StandIn();
}
void Input::Install(InputDevice* device) {
    installed = device;
}

}  // namespace platform
