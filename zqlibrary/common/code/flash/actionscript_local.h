#pragma once
// Helpers the script objects and the script context share: 32-bit words that hold pointers, and the
// ring links every list of the scripts is made of.

#include <cstdint>

#include "flash/actionscript.h"

namespace {

inline uint32_t Ptr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
template <typename T> T* PtrOf(uint32_t w) { return reinterpret_cast<T*>(static_cast<uintptr_t>(w)); }

inline void Link_Init(ACTIONSCRIPT_LINK* l) { l->next = l->previous = l; }
inline void Link_InsertBefore(ACTIONSCRIPT_LINK* at, ACTIONSCRIPT_LINK* l)
{
    l->next = at;
    l->previous = at->previous;
    at->previous->next = l;
    at->previous = l;
}
inline void Link_Remove(ACTIONSCRIPT_LINK* l)
{
    l->previous->next = l->next;
    l->next->previous = l->previous;
    l->next = l->previous = l;
}

}  // namespace
