#pragma once
// One counter shared by everything the scene draws in sorting order (sprites, world-space
// texts): things with equal sorting orders are drawn in the order they were created, by
// this number. Main thread only.

#include <cstdint>

namespace platform {

class DrawSerial {
public:
    static std::uint64_t Next() { return ++last_; }

private:
    static inline std::uint64_t last_ = 0;
};

}  // namespace platform
