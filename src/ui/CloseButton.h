#pragma once
// Closes by pressing its own button, so a scripted close does what a tap does. A press
// handler that calls OnClose again (a close bound to itself) is not followed.

#include "platform/object/Component.h"

namespace game {

class CloseButton : public platform::Component {
public:
    void OnClose();

private:
    bool closing = false;
};

}  // namespace game
