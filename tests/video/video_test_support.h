// A heap over malloc that counts its live blocks, and an MSB-first bit writer for hand-made
// coded data.
#pragma once

#include "core/heap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

class CountingHeap : public ZQHEAPINTERFACE {
public:
    CountingHeap() : ZQHEAPINTERFACE(0) {}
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

class BitWriter {
public:
    // Appends the low n bits of value, most significant first.
    BitWriter& Put(uint32_t value, uint32_t n)
    {
        for (uint32_t i = n; i-- > 0;) {
            if (bitCount % 8 == 0) {
                bytes.push_back(0);
            }
            if ((value >> i) & 1) {
                bytes.back() |= static_cast<uint8_t>(0x80 >> (bitCount % 8));
            }
            bitCount++;
        }
        return *this;
    }
    // Appends a code given as text of '0' and '1'.
    BitWriter& Code(const char* bits)
    {
        for (; *bits; bits++) {
            Put(*bits == '1', 1);
        }
        return *this;
    }
    std::vector<uint8_t> bytes;
    uint32_t bitCount = 0;
};

// A block header: 3-byte length, then first symbol and symbol count as 8-bit fields.
inline BitWriter HuffmanHeader(uint32_t length, uint32_t first, uint32_t count)
{
    BitWriter w;
    w.Put(length & 0xFF, 8).Put((length >> 8) & 0xFF, 8).Put(length >> 16, 8);
    w.Put(first, 8).Put(count, 8);
    return w;
}

// One weight: a 3-bit weight when it fits, else the 8-bit form.
inline void PutWeight(BitWriter& w, uint32_t weight)
{
    if (weight < 8) {
        w.Put(0, 1).Put(weight, 3);
    } else {
        w.Put(1, 1).Put(weight, 8);
    }
}
