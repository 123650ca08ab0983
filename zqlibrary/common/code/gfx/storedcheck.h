// Checks of stored blocks that are bound in place: which bytes the records that binding writes
// own. Binding resolves each such record's references once, so a record lying on another (two
// owners naming one property table, a pass and a stage sharing words, an array over a header)
// would be resolved twice or rewritten under the other's feet: such blocks are refused.
#pragma once

#include <cstdint>

struct STORED_CLAIMS {
  uintptr_t begin;
  uint32_t size;
  uint8_t* bits;  // one bit per byte of the block
};

// Over the block [block, block + size). 0 when the map cannot be had.
int32_t StoredClaims_Init(STORED_CLAIMS* claims, const void* block, uint32_t size);
void StoredClaims_Release(STORED_CLAIMS* claims);
// 1 when the bytes lie in the block and none of them is claimed yet; they are claimed then.
// Nothing (0 bytes, or a null claims record) is always granted.
int32_t StoredClaims_Take(STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes);
// The same map kept as a set of places rather than owners: Mark adds the bytes (0 when they lie
// outside the block), Holds answers 1 when every one of them was marked.
int32_t StoredClaims_Mark(STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes);
int32_t StoredClaims_Holds(const STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes);
// 1 when the bytes lie in the block and none of them is claimed or marked.
int32_t StoredClaims_IsFree(const STORED_CLAIMS* claims, uintptr_t at, uint64_t bytes);
