#pragma once
// An RAII handle to one receiver of a DispatchList: releasing it (or destroying it) stops
// further calls to that receiver. It is what Event::Connect and MessageBus::Subscribe return
// (the bus calls it Subscription).
//
// The handle holds only a weak reference to the list, so it may outlive the event or bus it
// came from: then Release is a no-op and IsActive is false. Move-only; a moved-from handle is
// inactive. Main thread only, like the lists themselves.

#include <cstdint>
#include <memory>

namespace platform {

class DispatchList;

class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<DispatchList> list, std::uint64_t id);
    ~EventConnection() { Release(); }

    EventConnection(EventConnection&& other) noexcept;
    // Releases what this handle held, then takes over the other one.
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

    // Stops calls to the receiver (also in the middle of a delivery: it is not called again,
    // not even for the message in flight). Safe to call twice, or after the list is gone.
    void Release();

    // True while the receiver is still registered: false after Release, after the list is
    // destroyed, after the receiver was removed by other means, and for an empty handle.
    bool IsActive() const;

private:
    std::weak_ptr<DispatchList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
