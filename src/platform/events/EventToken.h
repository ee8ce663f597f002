#pragma once
// Names one listener of an Event for a later Event::Remove. A plain value: copying it does
// not keep the listener alive, and it never matches a listener of another event.

#include <cstdint>

namespace platform {

struct EventToken {
    std::uint64_t id = 0;  // 0: no listener (what Add returns when it refuses one)

    constexpr bool IsValid() const { return id != 0; }
    constexpr bool operator==(const EventToken&) const = default;
};

}  // namespace platform
