// Block memory operations and the shell sort.
#pragma once

#include <cstdint>

// Forward copy; 32-bit words in the middle when both share alignment modulo 4. Not for overlap.
void* Mem_Copy(void* dst, const void* src, uint32_t n);
// Fills n bytes with the low byte of value.
void* Mem_Set(void* dst, int32_t value, uint32_t n);
// Overlap-safe copy: from the end when src < dst < src + n.
void* Mem_Move(void* dst, const void* src, uint32_t n);
// Overlap-safe copies in 16-bit or 32-bit units (n a multiple of the unit).
void* Mem_Move16(void* dst, const void* src, uint32_t n);
void* Mem_Move32(void* dst, const void* src, uint32_t n);
// 0 when equal, else a[i] - b[i] at the first differing byte (unsigned bytes).
int32_t Mem_Compare(const void* a, const void* b, uint32_t n);
// Exchanges n bytes between two areas.
void* Mem_Swap(void* a, void* b, uint32_t n);
// n / 32 blocks of 32 bytes between 16-byte aligned areas (n a positive multiple of 32).
void* Mem_CopyBlocks32(void* dst, const void* src, uint32_t n);
void* Mem_ZeroBlocks32(void* dst, uint32_t n);
void* Mem_Copy32(void* dst, const void* src);
// Ascending copies in 32-bit or 16-bit units (n a positive multiple of the unit); ascending order
// makes a copy to a lower, overlapping destination safe.
void* Mem_CopyWords(void* dst, const void* src, uint32_t n);
void* Mem_CopyHalfWords(void* dst, const void* src, uint32_t n);
// Writes the 32-bit value at every 4-byte step over n bytes, in ascending order; returns dst.
void* Mem_FillWords(void* dst, uint32_t value, uint32_t n);
// Writes (first, second) pairs over n bytes; returns the address after the last word written.
void* Mem_FillPairs(void* dst, uint32_t n, uint32_t first, uint32_t second);

// Shell sort with gaps count/2, count/4, ..., 1. Not stable: the exact order of equal elements
// is part of the contract (rankings built on it must not change).
typedef int32_t (*SORT_COMPARE)(const void* a, const void* b);
typedef int32_t (*SORT_COMPARE_WORDS)(uint32_t a, uint32_t b);
void Sort_Shell(void* base, uint32_t count, uint32_t size, SORT_COMPARE compare, bool descending);
void Sort_ShellWords(uint32_t* values, uint32_t count, SORT_COMPARE_WORDS compare, bool descending);
