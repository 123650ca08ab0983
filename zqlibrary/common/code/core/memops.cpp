#include "core/memops.h"

#include <cstring>

#include <emmintrin.h>

// The ascending-order copies must stay literal loops: turning them into a library move would
// change their result for a destination above an overlapping source.
#define MEM_LITERAL_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))

// Copy, fill and move give the same bytes as the word-wise loops they stand for, so the library's
// tuned versions do the work.
void* Mem_Copy(void* dst, const void* src, uint32_t n)
{
  if (n != 0) std::memcpy(dst, src, n);
  return dst;
}

void* Mem_Set(void* dst, int32_t value, uint32_t n)
{
  if (n != 0) std::memset(dst, value & 0xFF, n);
  return dst;
}

void* Mem_Move(void* dst, const void* src, uint32_t n)
{
  if (n != 0) std::memmove(dst, src, n);
  return dst;
}

void* Mem_Move16(void* dst, const void* src, uint32_t n) { return Mem_Move(dst, src, n & ~1u); }
void* Mem_Move32(void* dst, const void* src, uint32_t n) { return Mem_Move(dst, src, n & ~3u); }

int32_t Mem_Compare(const void* a, const void* b, uint32_t n)
{
  const uint8_t* pa = static_cast<const uint8_t*>(a);
  const uint8_t* pb = static_cast<const uint8_t*>(b);
  for (uint32_t i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return static_cast<int32_t>(pa[i]) - static_cast<int32_t>(pb[i]);
  return 0;
}

void* Mem_Swap(void* a, void* b, uint32_t n)
{
  uint8_t* pa = static_cast<uint8_t*>(a);
  uint8_t* pb = static_cast<uint8_t*>(b);
  if (((reinterpret_cast<uintptr_t>(pa) ^ reinterpret_cast<uintptr_t>(pb)) & 3) == 0) {
    while (n != 0 && (reinterpret_cast<uintptr_t>(pa) & 3) != 0) {
      const uint8_t t = *pa;
      *pa++ = *pb;
      *pb++ = t;
      --n;
    }
    while (n >= 4) {
      uint32_t wa, wb;
      std::memcpy(&wa, pa, 4);
      std::memcpy(&wb, pb, 4);
      std::memcpy(pa, &wb, 4);
      std::memcpy(pb, &wa, 4);
      pa += 4;
      pb += 4;
      n -= 4;
    }
  }
  while (n != 0) {
    const uint8_t t = *pa;
    *pa++ = *pb;
    *pb++ = t;
    --n;
  }
  return a;
}

// A count below one block copies nothing: a zero count never writes past the caller's area.
void* Mem_CopyBlocks32(void* dst, const void* src, uint32_t n)
{
  const uint32_t bytes = n & ~31u;
  if (bytes != 0) std::memcpy(dst, src, bytes);
  return dst;
}

void* Mem_ZeroBlocks32(void* dst, uint32_t n)
{
  const uint32_t bytes = n & ~31u;
  if (bytes != 0) std::memset(dst, 0, bytes);
  return dst;
}

void* Mem_Copy32(void* dst, const void* src)
{
  std::memcpy(dst, src, 32);
  return dst;
}

// The word copy and fill move 64 bytes a step: four 16-byte loads, then four stores, still in
// ascending order. A destination below the source, or at least a step above it, sees the same
// words as one word at a time; one closer above the source needs the word loop, whose repeats
// of the first words are its result there.
MEM_LITERAL_LOOP void* Mem_CopyWords(void* dst, const void* src, uint32_t n)
{
  uint32_t* d = static_cast<uint32_t*>(dst);
  const uint32_t* s = static_cast<const uint32_t*>(src);
  const uint32_t count = n / 4;
  uint32_t i = 0;
  const uintptr_t gap = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
  if (gap == 0 || gap >= 64) {
    for (; i + 16 <= count; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
      const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 12));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 12), e);
    }
  }
  for (; i < count; ++i) d[i] = s[i];
  return dst;
}

MEM_LITERAL_LOOP void* Mem_FillWords(void* dst, uint32_t value, uint32_t n)
{
  uint32_t* d = static_cast<uint32_t*>(dst);
  const uint32_t count = n / 4;
  uint32_t i = 0;
  const __m128i v = _mm_set1_epi32(static_cast<int32_t>(value));
  for (; i + 16 <= count; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 12), v);
  }
  for (; i < count; ++i) d[i] = value;
  return dst;
}

MEM_LITERAL_LOOP void* Mem_CopyHalfWords(void* dst, const void* src, uint32_t n)
{
  uint16_t* d = static_cast<uint16_t*>(dst);
  const uint16_t* s = static_cast<const uint16_t*>(src);
  for (uint32_t i = 0, count = n / 2; i < count; ++i) d[i] = s[i];
  return dst;
}

MEM_LITERAL_LOOP void* Mem_FillPairs(void* dst, uint32_t n, uint32_t first, uint32_t second)
{
  uint32_t* d = static_cast<uint32_t*>(dst);
  uint32_t words = n / 4;
  while (words >= 2) {
    *d++ = first;
    *d++ = second;
    words -= 2;
  }
  // A count that ends half-way through a pair gets the first word, not a write past its end.
  if (words != 0) *d++ = first;
  return d;
}

void Sort_Shell(void* base, uint32_t count, uint32_t size, SORT_COMPARE compare, bool descending)
{
  uint8_t* bytes = static_cast<uint8_t*>(base);
  for (int32_t gap = static_cast<int32_t>(count / 2); gap > 0; gap /= 2) {
    for (int32_t i = 0; i + gap < static_cast<int32_t>(count); ++i) {
      for (int32_t j = i; j >= 0; j -= gap) {
        uint8_t* a = bytes + static_cast<uint32_t>(j) * size;
        uint8_t* b = a + static_cast<uint32_t>(gap) * size;
        const int32_t c = compare(a, b);
        if (descending ? c >= 0 : c <= 0) break;
        Mem_Swap(a, b, size);
      }
    }
  }
}

void Sort_ShellWords(uint32_t* values, uint32_t count, SORT_COMPARE_WORDS compare, bool descending)
{
  for (int32_t gap = static_cast<int32_t>(count / 2); gap > 0; gap /= 2) {
    for (int32_t i = 0; i + gap < static_cast<int32_t>(count); ++i) {
      for (int32_t j = i; j >= 0; j -= gap) {
        const int32_t c = compare(values[j], values[j + gap]);
        if (descending ? c >= 0 : c <= 0) break;
        const uint32_t t = values[j];
        values[j] = values[j + gap];
        values[j + gap] = t;
      }
    }
  }
}
