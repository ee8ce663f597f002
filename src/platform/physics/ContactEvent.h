#pragma once
// The beginning of an overlap between a Moving collider and another enabled collider.

#include <cstdint>

#include "platform/physics/ColliderId.h"

namespace platform {

struct ContactEvent {
    ColliderId a;  // always a Moving collider (the lower id of a Moving-Moving pair)
    ColliderId b;  // the other collider, of either role
    std::uint64_t userDataA = 0;
    std::uint64_t userDataB = 0;
};

}  // namespace platform
