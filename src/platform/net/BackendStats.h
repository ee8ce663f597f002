#pragma once
// Counts of a backend client's calls since it was made: final outcomes and the retries
// it sent on its own (throttling, an expired session).

#include <cstdint>

namespace platform {

struct BackendStats {
    std::uint64_t succeeded = 0;
    std::uint64_t failed = 0;
    std::uint64_t retried = 0;
};

}  // namespace platform
