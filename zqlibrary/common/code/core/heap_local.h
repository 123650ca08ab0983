// Shared by the heap sources only.
#pragma once

#include <cstdint>

#include "core/heap.h"

// Reports a misuse of a heap (a foreign address, a double free, a damaged block) through the
// engine's assertion path; the heap refuses the operation and stays usable.
void Heap_ReportFault(const char16_t* message, int32_t line, const char16_t* file,
                      const char16_t* function);

#define HEAP_FAULT(message, function) Heap_ReportFault(message, __LINE__, u"" __FILE__, function)

// The header of `block` when it is a block (free or allocated) of `heap`, else null. Reads
// only memory of the heap's regions.
HEAP_BLOCK* Heap2_FindHeader(const ZQHEAP2* heap, const void* block);

inline uint32_t Heap_Log2(uint32_t value) {
    return value ? 31u - static_cast<uint32_t>(__builtin_clz(value)) : 0u;
}

// Rounds up to a power of two (0 stays 0); no 32-bit address is aligned beyond 2^31, so
// larger values stop there.
inline uint32_t Heap_RoundUpPow2(uint32_t value) {
    if (value <= 1) return value;
    if (value > 0x80000000u) return 0x80000000u;
    return 1u << (32u - static_cast<uint32_t>(__builtin_clz(value - 1)));
}
