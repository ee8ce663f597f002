#pragma once
// The operations an animator's events call, by function name. Components register them
// (usually in OnCreate or OnStart, through Animator::RegisterAnimationEvent); an event calls
// every live operation registered under its name, in registration order.
//
// An operation registered with an owner is skipped once that owner has been destroyed (it
// is still called while the owner is merely disabled: pooled effects end themselves this
// way). Operations may register, unregister, play states or deactivate objects while they
// run: registrations made during a dispatch take part from the next event on, and removal
// during a dispatch only marks the entry, which is dropped afterwards. An operation that
// throws is logged as an error and the others still run.
// Dispatch allocates nothing; Register does. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/object/Object.h"

namespace platform {

class AnimationEventRegistry {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // An empty handler or function name is refused (false).
    bool Register(std::string function, Handler handler, ObjectRef owner = {});
    // Drops every operation registered with this owner.
    void Unregister(ObjectRef owner);

    // Calls the live operations for event.function; returns how many were called.
    std::size_t Dispatch(const AnimationEvent& event);

    // Live registrations under a name (tests, the content checker).
    std::size_t CountFor(std::string_view function) const;

private:
    struct Entry {
        std::string function;
        Handler handler;
        ObjectRef owner;
        bool hasOwner = false;
        bool removed = false;

        bool Live() const { return !removed && (!hasOwner || owner.Get() != nullptr); }
    };

    void Prune();

    // unique_ptr: an entry being called stays put when a handler registers another one.
    std::vector<std::unique_ptr<Entry>> entries_;
    int dispatching_ = 0;
    bool prunePending_ = false;
};

}  // namespace platform
