// Shared by the roster module's own files.
#pragma once

#include <cstdint>
#include <cstring>

// A stored reference v: 0 is null, else the target lies at the field's address + v - 1. The
// arithmetic wraps on 32 bits, so relocating and unrelocating are exact inverses.
inline void Ref_Relocate(void* field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    if (v != 0) v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + v - 1u;
    std::memcpy(field, &v, 4);
}

inline void Ref_Unrelocate(void* field)
{
    uint32_t p;
    std::memcpy(&p, field, 4);
    if (p != 0) p = p - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + 1u;
    std::memcpy(field, &p, 4);
}

inline uint32_t Ref_Load(const void* field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    return v;
}
