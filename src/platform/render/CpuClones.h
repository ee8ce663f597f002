#pragma once
// Marks a pixel loop to be built twice, for plain x86-64 (SSE2) and for processors with
// AVX2, the copy picked once when the program loads: the loops are vectorised and AVX2
// takes twice the bytes a step. Elsewhere (other compilers, Android) it is nothing.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__ANDROID__)
#define CATRUN_CPU_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CATRUN_CPU_CLONES
#endif
