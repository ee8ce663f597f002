#pragma once
// A handle to one tween of a TweenEngine. The generation makes stale handles harmless:
// once the tween has ended (or its slot was reused) the handle matches nothing.

#include <cstdint>

namespace platform {

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never given out: a default handle is always stale

    constexpr bool IsValid() const { return generation != 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace platform
