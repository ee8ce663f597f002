/*
 * Builds the shared bus on first use and lays subscriptions by identifier over its predicate form.
 */
#include "core/GameBus.h"

namespace game {

MessageBus& GameBus::Instance() {
    static MessageBus bus;
    return bus;
}

platform::Subscription GameBus::SubscribeTo(std::int32_t id, MessageBus::Handler handler) {
    // The identifier is captured by value because the predicate outlives this call.
    return Instance().Subscribe([id](const BaseMessage& m) { return m.id == id; },
                                std::move(handler));
}

}  // namespace game
