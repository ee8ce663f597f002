#pragma once
// Counts heap allocations made by this process, through a replaced global operator new
// (AllocationCounter.cpp). Benchmarks read the count around the code they measure.

#include <cstddef>
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Called on every counted allocation while set (a benchmark's debug mode records where the
// allocations of its steady state come from). An allocation the hook itself makes is
// counted but not reported again. Null removes it.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
