/*
 * OnStart ties the bus message to OnEvent, which runs the bound callbacks at once or, on an
 * inactive object, leaves a flag for OnEnable.
 */
#include "core/GameEventListener.h"

#include <string>

#include "core/GameBus.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

void GameEventListener::OnStart() {
    subscription =
        GameBus::SubscribeTo(GameEventCode, [this](const BaseMessage& m) { OnEvent(m); });
}

void GameEventListener::OnDestroy() {
    subscription.Release();
}

void GameEventListener::OnEvent(const BaseMessage&) {
    if (gameObject().ActiveInHierarchy()) {
        Run();
    } else {
        triggered = true;
    }
}

void GameEventListener::OnEnable() {
    if (!triggered)
        return;
    // Cleared before the callbacks run, so one that disables and re-enables the object does not
    // repeat them.
    triggered = false;
    Run();
}

void GameEventListener::Run() {
    platform::Log::Info("Event " + std::to_string(GameEventCode) + " is triggered");
    OnEventTriggered.Invoke();
}

}  // namespace game
