#pragma once
// Tells others when its object is shown and hidden (enabled and disabled in the hierarchy):
// how a screen whose state logic knows nothing of the menu's chrome still updates it.

#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"

namespace game {

class ShownEvents : public platform::Component {
public:
    platform::PlainEvent OnShown;
    platform::PlainEvent OnHidden;

protected:
    void OnEnable() override { OnShown.Invoke(); }
    void OnDisable() override { OnHidden.Invoke(); }
};

}  // namespace game
