// Loads that a text handler refused, shared by the handlers of this folder.
#pragma once

#include <cstdint>

// Refused loads by record and block, which the matching unload must leave alone. An accepted load
// forgets every refusal of its record or its block: a later table loaded at the address of a
// refused one (every member of a context set loads into one region) is then restored at unload
// like any other.
struct TXT_REFUSED_RING {
    const void* records[64];
    const void* blocks[64];
    uint32_t next;
};

void RefusedRing_Add(TXT_REFUSED_RING* ring, const void* record, const void* block);
void RefusedRing_Forget(TXT_REFUSED_RING* ring, const void* record, const void* block);
// 1 when this record's load of this block was refused (the refusal is then forgotten).
int32_t RefusedRing_Take(TXT_REFUSED_RING* ring, const void* record, const void* block);
// True when `block` lies at a multiple of `alignment` (a power of two) in memory.
inline bool Txt_IsAligned(const void* block, uint32_t alignment)
{
    return (reinterpret_cast<uintptr_t>(block) & (alignment - 1)) == 0;
}
