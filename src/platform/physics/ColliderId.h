#pragma once
// Handle of a collider registered in a PhysicsWorld.
//
// The generation changes every time a slot is reused, so an id kept after its collider was
// removed never reaches the collider that took the slot. A default id is never valid.

#include <cstdint>

namespace platform {

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never handed out

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ColliderId&) const = default;
    // A total order, for sorting and for pair keys.
    constexpr std::uint64_t Key() const {
        return (static_cast<std::uint64_t>(index) << 32) | generation;
    }
};

}  // namespace platform
