// Shared by the director's own files: bounded reads of a registered script. A script is stored
// data, so every reference, count and byte the director follows at run time is checked against
// the block the script was registered with; a check that fails gives "no value" or aborts.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/code/director/director.h"

// The bytes [at, at + bytes) lie inside the slot's block and `at` is aligned.
inline bool DirectorSlot_Holds(const DIRECTOR_SCRIPT_SLOT* slot, const void* at, uint32_t bytes, uint32_t alignment = 1)
{
    if (slot == nullptr || slot->script == nullptr || at == nullptr) return false;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(slot->script);
    const uintptr_t p = reinterpret_cast<uintptr_t>(at);
    if (p < begin || (p & (alignment - 1u)) != 0) return false;
    const uintptr_t offset = p - begin;
    return offset <= slot->size && slot->size - offset >= bytes;
}

inline const uint8_t* DirectorSlot_End(const DIRECTOR_SCRIPT_SLOT* slot)
{
    return reinterpret_cast<const uint8_t*>(slot->script) + slot->size;
}

// The event list for the type, with its header and rule references inside the block and its
// counts inside the slot's work area; null otherwise.
DIRECTOR_EVENT_LIST* DirectorSlot_GetList(const DIRECTOR_SCRIPT_SLOT* slot, uint32_t type);
// Rule `index` of the list, inside the block; null otherwise.
DIRECTOR_RULE* DirectorSlot_GetRule(const DIRECTOR_SCRIPT_SLOT* slot, const DIRECTOR_EVENT_LIST* list, uint32_t index);

// Big-endian reads of the byte code and instruction streams.
inline uint32_t Director_ReadBe16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
inline uint32_t Director_ReadBe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
inline float Director_ReadBeFloat(const uint8_t* p)
{
    const uint32_t bits = Director_ReadBe32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The decision program's jump offset at p (1, 2 or 4 bytes by its first byte); its byte count,
// 0 when it does not fit before end.
uint32_t Director_ReadJumpOffset(const uint8_t* p, const uint8_t* end, uint32_t* value);

// Stops every running sequence of the script without events (the script is going away).
void Director_ClearScriptSequences(const DIRECTOR_SCRIPT* script);
