#pragma once
// Guards a control that needs the backend: runs OnCheckPassed at once when connected,
// otherwise after a successful reconnection.

#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"

namespace game {

class CheckConnectionToContinue : public platform::Component {
public:
    platform::CallbackList<> OnCheckPassed;

    void PerformConnectionCheck();
    void OnReconnected();
};

}  // namespace game
