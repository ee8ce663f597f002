#pragma once
// What MessageBus::Subscribe returns: an RAII, move-only handle to one subscriber. Release()
// or destruction unsubscribes; IsActive() tells whether it is still subscribed. A handle that
// outlives its bus is harmless (Release does nothing, IsActive is false).
//
// It is the same handle type as Event::Connect returns, so one SubscriptionSet can hold a
// component's bus subscriptions and event connections together.

#include "platform/events/EventConnection.h"

namespace platform {

using Subscription = EventConnection;

}  // namespace platform
