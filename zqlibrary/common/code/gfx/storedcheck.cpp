/*
 * Keeps a bitmap with one bit per byte of a memory block, so that byte ranges can be recorded and
 * later ranges tested against them. Init allocates and clears the map, the range calls share it,
 * and Release frees it. Each range call turns an address into a byte offset only after InBlock has
 * accepted the range. A record whose Init returned 0 has no map and must not reach the range
 * calls.
 */
#include "gfx/storedcheck.h"

#include <cstring>

#include "core/sysheap.h"

int32_t StoredClaims_Init(STORED_CLAIMS* claims, const void* block, uint32_t size)
{
  claims->begin = reinterpret_cast<uintptr_t>(block);
  claims->size = size;
  // The extra byte covers a partial last group and keeps the request above zero: 9 bytes need 2,
  // an empty block gets 1.
  const uint32_t bytes = size / 8u + 1u;
  claims->bits = static_cast<uint8_t*>(Heap_GetSystemHeap()->Alloc(bytes, 4, 4, u"storedcheck.cpp", __LINE__));
  if (claims->bits == nullptr) return 0;
  std::memset(claims->bits, 0, bytes);
  return 1;
}

void StoredClaims_Release(STORED_CLAIMS* claims)
{
  if (claims->bits != nullptr) Heap_GetSystemHeap()->Free(claims->bits, u"storedcheck.cpp", __LINE__);
  claims->bits = nullptr;
}

namespace {

bool InBlock(const STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes)
{
  // Comparing against the room left avoids forming at + bytes, which could wrap. At offset 96 of
  // 100, 4 bytes pass and 5 fail.
  return at >= claims->begin && at - claims->begin <= claims->size && bytes <= claims->size - (at - claims->begin);
}

}  // namespace

int32_t StoredClaims_Mark(STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes)
{
  if (claims == nullptr || bytes == 0) return 1;
  if (!InBlock(claims, at, bytes)) return 0;
  const uint32_t first = static_cast<uint32_t>(at - claims->begin);
  for (uint32_t b = first; b < first + static_cast<uint32_t>(bytes); ++b)
    claims->bits[b / 8u] |= static_cast<uint8_t>(1u << (b % 8u));
  return 1;
}

int32_t StoredClaims_Holds(const STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes)
{
  if (claims == nullptr || bytes == 0) return 1;
  if (!InBlock(claims, at, bytes)) return 0;
  const uint32_t first = static_cast<uint32_t>(at - claims->begin);
  for (uint32_t b = first; b < first + static_cast<uint32_t>(bytes); ++b)
    if (!(claims->bits[b / 8u] & (1u << (b % 8u)))) return 0;
  return 1;
}

int32_t StoredClaims_IsFree(const STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes)
{
  if (claims == nullptr || bytes == 0) return 1;
  if (!InBlock(claims, at, bytes)) return 0;
  const uint32_t first = static_cast<uint32_t>(at - claims->begin);
  for (uint32_t b = first; b < first + static_cast<uint32_t>(bytes); ++b)
    if (claims->bits[b / 8u] & (1u << (b % 8u))) return 0;
  return 1;
}

int32_t StoredClaims_Take(STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes)
{
  if (claims == nullptr || bytes == 0) return 1;
  if (!InBlock(claims, at, bytes)) return 0;
  const uint32_t first = static_cast<uint32_t>(at - claims->begin);
  const uint32_t end = first + static_cast<uint32_t>(bytes);
  // Every bit is tested before one is set, so a refused range leaves the map unchanged.
  for (uint32_t b = first; b < end; ++b)
    if (claims->bits[b / 8u] & (1u << (b % 8u))) return 0;
  for (uint32_t b = first; b < end; ++b) claims->bits[b / 8u] |= static_cast<uint8_t>(1u << (b % 8u));
  return 1;
}
