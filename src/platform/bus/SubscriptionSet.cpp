#include "platform/bus/SubscriptionSet.h"

#include <utility>

namespace platform {

SubscriptionSet& SubscriptionSet::operator=(SubscriptionSet&& other) noexcept {
    if (this != &other) {
        Clear();
        handles_ = std::move(other.handles_);
        other.handles_.clear();
    }
    return *this;
}

void SubscriptionSet::Add(Subscription&& subscription) {
    if (subscription.IsActive())
        handles_.push_back(std::move(subscription));
}

void SubscriptionSet::Clear() {
    // Take the handles out first: releasing frees handlers, and a handler's captures may
    // reach back into this set (Add or Clear again) while we are still looping.
    std::vector<Subscription> releasing = std::move(handles_);
    handles_.clear();
    for (Subscription& handle : releasing)
        handle.Release();
}

}  // namespace platform
