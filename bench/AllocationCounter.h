#pragma once
// Counts heap allocations made by this process, through a replaced global operator new
// (AllocationCounter.cpp). Benchmarks read the count around the code they measure.

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
