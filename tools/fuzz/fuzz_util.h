// Small pieces the hand-seeded targets share: a heap that counts its live blocks, and an
// MSB-first bit writer for coded data.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/heap.h"

class FUZZ_COUNTING_HEAP : public ZQHEAPINTERFACE {
public:
    FUZZ_COUNTING_HEAP() : ZQHEAPINTERFACE(0) {}
    void* Alloc(uint32_t size, uint32_t, uint32_t, const char16_t*, int32_t) override
    {
        live++;
        return std::calloc(1, size ? size : 1);
    }
    void Free(void* block, const char16_t*, int32_t) override
    {
        if (block) {
            live--;
            std::free(block);
        }
    }
    int32_t live = 0;
};

struct FUZZ_BITS {
    FUZZ_BITS& Put(uint32_t value, uint32_t n)
    {
        for (uint32_t i = n; i-- > 0;) {
            if (count % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (count % 8));
            count++;
        }
        return *this;
    }
    FUZZ_BITS& Code(const char* bits)
    {
        for (; *bits; bits++) Put(*bits == '1', 1);
        return *this;
    }
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
};

// A Huffman block's header: 3-byte length, first symbol, symbol count; then weights (3 bits
// behind a 0, or 8 behind a 1).
inline FUZZ_BITS Fuzz_HuffmanHeader(uint32_t length, uint32_t first, uint32_t count)
{
    FUZZ_BITS w;
    w.Put(length & 0xFF, 8).Put((length >> 8) & 0xFF, 8).Put(length >> 16, 8).Put(first, 8).Put(count, 8);
    return w;
}
inline void Fuzz_HuffmanWeight(FUZZ_BITS& w, uint32_t weight)
{
    if (weight < 8) w.Put(0, 1).Put(weight, 3);
    else w.Put(1, 1).Put(weight, 8);
}
