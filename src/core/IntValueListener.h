#pragma once
// Forwards the changes of an IntValue to scene-bound callback lists, as a number and as
// decimal text, while enabled.

#include <memory>

#include "core/IntValue.h"
#include "platform/events/CallbackList.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"

namespace game {

class IntValueListener : public platform::Component {
public:
    std::shared_ptr<IntValue> ValueToListen;
    bool InitializeValueWhenEnabled = true;
    platform::IntEvent OnValueChanged;
    platform::StringEvent OnValueChangedAsText;

    void ValueChanged(int newVal, int delta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::EventConnection connection;
};

}  // namespace game
