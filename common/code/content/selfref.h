// Self-relative references of stored resources, shared by their loaders: a stored value v in the
// field at f stands for f + v - 1, and 0 for none.
#pragma once

#include <cstdint>
#include <cstring>

enum : int64_t {
    SELFREF_NULL = -2,     // the stored value is 0
    SELFREF_OUTSIDE = -1,  // the target leaves the block or breaks the alignment
};

inline uint32_t SelfRef_Word(const uint8_t* block, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, block + at, 4);
    return v;
}

// The loads resolve the references in place: a block an archive placed at an odd offset would be
// written through misaligned, so it is refused first.
inline bool SelfRef_IsWordAligned(const uint8_t* block)
{
    return (reinterpret_cast<uintptr_t>(block) & 3u) == 0;
}

// The offset in the block of `size` bytes that the reference at `field` leads to, with `bytes`
// after it inside the block; 32-bit wrapping, so a reference that leads before the block wraps
// past its end. The alignment is the target's address's, not its offset's: a block an archive
// placed at an odd offset has no aligned target at an aligned offset.
inline int64_t SelfRef_Target(const uint8_t* block, uint32_t size, uint32_t field, uint64_t bytes, uint32_t alignment)
{
    const uint32_t stored = SelfRef_Word(block, field);
    if (stored == 0) return SELFREF_NULL;
    const uint32_t at = field + stored - 1u;
    if (((reinterpret_cast<uintptr_t>(block) + at) & (alignment - 1)) != 0 || at > size || bytes > size - at) {
        return SELFREF_OUTSIDE;
    }
    return at;
}

// The field in place: its target's address, or null for 0.
template <typename T>
inline void SelfRef_Resolve(T** field)
{
    const uint32_t stored = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(*field));
    *field = stored == 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(field) + stored - 1);
}
