#pragma once
// A multicast event a class raises to its listeners, e.g. an observable value telling the
// HUD it changed.
//
// Delivery (the same rules as the message bus):
// - Raise calls every listener, in the order they were added, before it returns.
// - A Raise from inside a listener reaches all its listeners before the outer one continues.
// - A listener added during a Raise is not called for it (nor for any outer Raise still in
//   progress); it is called by later ones, including nested ones started after it was added.
// - A listener removed during a Raise, by itself or by another listener, gets no further
//   call, not even for the Raise in progress if it has not been reached yet. So a listener
//   that enables or disables others never breaks the walk.
// - A listener that throws is logged as an error and the others still run; Raise never
//   throws.
// - Raise allocates nothing. Adding a listener may.
// - The event may be destroyed by one of its own listeners: the remaining listeners are
//   skipped and Raise returns safely (but the raising object must not touch itself then).
// Main thread only.
//
// Arguments are passed to each listener as const references for value types (so one
// listener cannot change what the next one sees) and as given for reference types.
// Movable: listeners and connections follow the event; a moved-from event is empty.

#include "platform/events/DispatchList.h"
#include "platform/events/EventConnection.h"
#include "platform/events/EventToken.h"
#include "platform/log/Log.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform {

template <class... Args>
class Event {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "an event hands the same arguments to many listeners: no rvalue references");

public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    ~Event() { Reset(); }
    Event(Event&& other) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
        }
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener at the end; keep the token to Remove it (a listener for the event's
    // whole life may drop it). An empty function is refused with a warning and gives an
    // invalid token.
    EventToken Add(Listener listener) { return EventToken{AddReceiver(std::move(listener))}; }

    // Like Add, but the listener lives as long as the returned connection.
    [[nodiscard]] EventConnection Connect(Listener listener) {
        const std::uint64_t id = AddReceiver(std::move(listener));
        return id == 0 ? EventConnection{} : EventConnection{list_, id};
    }

    // Removes a listener added with Add (or Connect). Returns false if the token is invalid,
    // already removed or belongs to another event.
    bool Remove(EventToken token) { return list_ && list_->Remove(token.id); }

    // Removes every listener; their connections become inactive.
    void Clear() {
        if (list_)
            list_->RemoveAll();
    }

    void Raise(Args... args) {
        if (!list_ || list_->Size() == 0)
            return;
        const Packed packed{args...};
        list_->Dispatch(&packed);
    }

    // Raise for a value that a listener may replace: the walk stops as soon as `stamp`
    // changes (the owner bumps it on every write), since the nested write has already
    // reached every listener with the value that stays.
    void RaiseUnlessSuperseded(const std::uint64_t& stamp, Args... args) {
        if (!list_ || list_->Size() == 0)
            return;
        const Packed packed{args...};
        list_->Dispatch(&packed, stamp);
    }

    std::size_t ListenerCount() const { return list_ ? list_->Size() : 0; }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    template <class A>
    using Passed = std::conditional_t<std::is_reference_v<A>, A, const A&>;
    using Packed = std::tuple<Passed<Args>...>;

    class Receiver final : public DispatchList::Receiver {
    public:
        explicit Receiver(Listener listener) : listener_(std::move(listener)) {}
        void Deliver(const void* payload) override {
            std::apply(listener_, *static_cast<const Packed*>(payload));
        }

    private:
        Listener listener_;
    };

    std::uint64_t AddReceiver(Listener listener) {
        if (!listener) {
            Log::Warning("event: refused an empty listener");
            return 0;
        }
        // Created on first use: most observable values never get a listener.
        if (!list_)
            list_ = DispatchList::Create("event");
        return list_->Add(std::make_unique<Receiver>(std::move(listener)));
    }

    void Reset() {
        if (list_)
            list_->RemoveAll();
        list_.reset();
    }

    std::shared_ptr<DispatchList> list_;
};

}  // namespace platform
