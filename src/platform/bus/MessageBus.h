#pragma once
// The publish/subscribe bus the game's components talk through. The game defines the message
// type (who sent it, what it is, what it carries) and keeps one bus for the process; this is
// only the mechanism, a thin typed layer over DispatchList.
//
// Delivery:
// - Synchronous: Publish calls every subscriber whose filter accepts the message before it
//   returns, in subscription order. A message nobody accepts is simply dropped.
// - Re-entrant: a message published from inside a handler is delivered in full, to all its
//   subscribers, before the outer delivery moves on to its next subscriber.
// - A subscriber added during a delivery does not get the message being delivered, nor any
//   outer message still in flight; it gets every message published after it subscribed.
// - A subscriber released during a delivery (by itself or by another handler, also from a
//   nested publish) gets no further call, not even for a message in flight that had not
//   reached it yet.
// - A handler or filter that throws is caught and logged as an error, and delivery continues
//   with the next subscriber; nothing escapes Publish.
// - Publish allocates nothing in steady state; Subscribe may.
// - The filter runs once per message and subscriber, right before its handler would.
// Main thread only: there are no locks. Worker threads hand results to the main thread and
// publish from there.
//
// The bus must not be moved; destroying it releases every subscriber, and their handles
// become harmless.

#include "platform/bus/Subscription.h"
#include "platform/events/DispatchList.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

template <class Message>
class MessageBus {
public:
    using Handler = std::function<void(const Message&)>;
    using Filter = std::function<bool(const Message&)>;

    MessageBus() : list_(DispatchList::Create("message bus")) {}
    ~MessageBus() { list_->RemoveAll(); }
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    void Publish(const Message& message) {
        if (list_->Size() > 0)
            list_->Dispatch(&message);
    }

    // Subscribes to every message. An empty handler is refused with a warning and gives an
    // inactive handle. Dropping the handle unsubscribes at once, hence nodiscard.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscribe(Filter{}, std::move(handler));
    }

    // Subscribes to the messages `filter` accepts (an empty filter accepts all).
    [[nodiscard]] Subscription Subscribe(Filter filter, Handler handler) {
        if (!handler) {
            Log::Warning("message bus: refused an empty handler");
            return {};
        }
        const std::uint64_t id =
            list_->Add(std::make_unique<Receiver>(std::move(filter), std::move(handler)));
        return Subscription{list_, id};
    }

    // Subscribers still active (for tests and debug overlays).
    std::size_t SubscriberCount() const { return list_->Size(); }

private:
    class Receiver final : public DispatchList::Receiver {
    public:
        Receiver(Filter filter, Handler handler)
            : filter_(std::move(filter)), handler_(std::move(handler)) {}
        void Deliver(const void* payload) override {
            const Message& message = *static_cast<const Message*>(payload);
            if (!filter_ || filter_(message))
                handler_(message);
        }

    private:
        Filter filter_;
        Handler handler_;
    };

    std::shared_ptr<DispatchList> list_;
};

}  // namespace platform
