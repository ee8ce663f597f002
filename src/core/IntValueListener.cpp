/*
 * Passes each write of the watched IntValue on to two callback lists, connected only between
 * enable and disable.
 */
#include "core/IntValueListener.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void IntValueListener::ValueChanged(int newVal, int /*delta*/) {
    if (!OnValueChanged.Empty())
        OnValueChanged.Invoke(newVal);
    if (!OnValueChangedAsText.Empty())
        OnValueChangedAsText.Invoke(std::to_string(newVal));
}

void IntValueListener::OnEnable() {
    if (!ValueToListen) {
        platform::Log::Warning("IntValueListener on '" + gameObject().Name() +
                               "' has no value to listen to");
        return;
    }
    // Connected before the initial call below, so a callback that writes the value again is
    // already heard.
    connection =
        ValueToListen->OnVariableChange.Connect([this](int v, int d) { ValueChanged(v, d); });
    if (InitializeValueWhenEnabled)
        ValueChanged(ValueToListen->Value(), 0);
}

void IntValueListener::OnDisable() {
    connection.Release();
}

}  // namespace game
