/*
 * Replaces the global operator new and delete with versions over malloc and free that add each
 * allocation to one process-wide count. The new operators go through Count, which raises the total
 * and then calls the hook, if one is set, before the memory is obtained. Releases leave the count
 * alone, so callers measure by comparing two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<bench::AllocationHook> hook{nullptr};
// Kept per thread, so a hook running on one thread does not silence reports from another.
thread_local bool inHook = false;

void Count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (const bench::AllocationHook h = hook.load(std::memory_order_relaxed); h && !inHook) {
        inHook = true;
        h(size);
        inHook = false;
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
void SetAllocationHook(AllocationHook h) {
    hook.store(h, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Over-aligned types would otherwise go to the heap uncounted.
void* operator new(std::size_t size, std::align_val_t align) {
    Count(size);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc gets a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
