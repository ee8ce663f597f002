#pragma once
// Coin sums that cannot overflow: a balance read from storage may hold any 32-bit value,
// and an overflowing int is undefined behaviour, so sums stop at the limits instead.

#include <cstdint>
#include <limits>

namespace game {

inline std::int32_t AddCoinsSaturated(std::int32_t balance, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{balance} + amount;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace game
