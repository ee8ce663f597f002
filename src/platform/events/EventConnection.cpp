/*
 * Ties one receiver id to a weakly held list, so that giving up the handle removes the receiver if
 * the list still exists. Moving from a handle and releasing it both zero its id, which makes a
 * later release do nothing.
 */
#include "platform/events/EventConnection.h"

#include "platform/events/DispatchList.h"

#include <utility>

namespace platform {

EventConnection::EventConnection(std::weak_ptr<DispatchList> list, std::uint64_t id)
    : list_(std::move(list)), id_(id) {}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {
    other.list_.reset();
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
    if (this != &other) {
        Release();
        list_ = std::move(other.list_);
        other.list_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void EventConnection::Release() {
    // Clear our state first: freeing the receiver may run code that touches this handle.
    const std::uint64_t id = std::exchange(id_, 0);
    std::weak_ptr<DispatchList> list = std::move(list_);
    list_.reset();
    if (id == 0)
        return;
    // The locked pointer keeps the list alive throughout Remove, even if freeing the receiver
    // drops its last other owner.
    if (auto locked = list.lock())
        locked->Remove(id);
}

bool EventConnection::IsActive() const {
    if (id_ == 0)
        return false;
    auto locked = list_.lock();
    return locked && locked->Contains(id_);
}

}  // namespace platform
