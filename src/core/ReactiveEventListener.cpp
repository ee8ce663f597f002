/*
 * Runs Response for each message with the identifier EventID, subscribing on enable and releasing
 * on disable.
 */
#include "core/ReactiveEventListener.h"

#include "core/GameBus.h"

namespace game {

void ReactiveEventListener::OnEnable() {
    subscription = GameBus::SubscribeTo(EventID, [this](const BaseMessage&) { Response.Invoke(); });
}

void ReactiveEventListener::OnDisable() {
    subscription.Release();
}

}  // namespace game
