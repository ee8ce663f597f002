#pragma once
// The subscriptions (and event connections) of one component, released together: when the
// component goes, its set goes, and nothing calls into a dead object. Move-only.
// Main thread only.

#include "platform/bus/Subscription.h"

#include <cstddef>
#include <vector>

namespace platform {

class SubscriptionSet {
public:
    SubscriptionSet() = default;
    ~SubscriptionSet() { Clear(); }
    SubscriptionSet(SubscriptionSet&&) noexcept = default;
    // Releases what this set held, then takes over the other one's handles.
    SubscriptionSet& operator=(SubscriptionSet&& other) noexcept;
    SubscriptionSet(const SubscriptionSet&) = delete;
    SubscriptionSet& operator=(const SubscriptionSet&) = delete;

    // Takes over a handle; an inactive one is dropped rather than stored.
    void Add(Subscription&& subscription);
    SubscriptionSet& operator+=(Subscription&& subscription) {
        Add(std::move(subscription));
        return *this;
    }

    // Releases every handle, in the order they were added. Safe inside a delivery (the
    // released subscribers are not called again) and safe to call on an empty set.
    void Clear();

    // Handles held (some may have turned inactive since, e.g. their bus is gone).
    std::size_t Size() const { return handles_.size(); }
    bool Empty() const { return handles_.empty(); }

private:
    std::vector<Subscription> handles_;
};

}  // namespace platform
