#pragma once
// The window game's allocator: large blocks (pictures, tint copies, filter targets, freed
// as screens and rooms change) are mapped on their own, so freeing one gives its pages back
// at once instead of leaving holes in the heap that glibc's growing threshold would
// otherwise keep; two arenas are enough for the main thread and the file reader.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app_memory {

inline void TuneAllocator() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;  // glibc's own starting threshold, kept fixed
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace app_memory
