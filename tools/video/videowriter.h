// Writers of hand-made coded video data: an MSB-first bit writer and the Huffman block header;
// with a heap over malloc that counts its live blocks, for decoders that must free all they take.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/heap.h"

class VIDEO_COUNTING_HEAP : public ZQHEAPINTERFACE {
public:
    VIDEO_COUNTING_HEAP() : ZQHEAPINTERFACE(0) {}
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

struct VIDEO_BITS {
    // Appends the low n bits of value, most significant first.
    VIDEO_BITS& Put(uint32_t value, uint32_t n);
    // Appends a code given as text of '0' and '1'.
    VIDEO_BITS& Code(const char* bits);
    std::vector<uint8_t> bytes;
    uint32_t bitCount = 0;
};

// A Huffman block's header: 3-byte length, first symbol, symbol count as 8-bit fields.
VIDEO_BITS VideoWriter_HuffmanHeader(uint32_t length, uint32_t first, uint32_t count);
// One weight: 3 bits behind a 0 when it fits, else 8 behind a 1.
void VideoWriter_HuffmanWeight(VIDEO_BITS& w, uint32_t weight);
