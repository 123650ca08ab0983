// Decoder for one Huffman-coded block of 8-bit symbols that carries its own symbol weights.
#pragma once

#include <cstddef>
#include <cstdint>

class ZQHEAPINTERFACE;

struct HUFFMAN_NODE {
    int16_t symbol;
    int16_t child0;  // -1 = none; a node without a bit-0 child is a leaf
    int16_t child1;
    int16_t parent;
    uint32_t weight;
};
static_assert(sizeof(HUFFMAN_NODE) == 12);

// One entry per 8-bit prefix: the symbols completed within it, or (bitsUsed 0) the node
// reached after all eight bits.
struct HUFFMAN_LOOKUP {
    uint8_t bitsUsed;
    uint8_t symbolCount;
    uint8_t symbols[14];  // or the 16-bit node index in the first two bytes
};
static_assert(sizeof(HUFFMAN_LOOKUP) == 16);

struct HUFFMAN_DECODER {
    ZQHEAPINTERFACE* heap;
    uint32_t firstSymbol;
    uint32_t symbolCount;
    HUFFMAN_NODE* nodes;
    uint32_t nodeCapacity;
    uint32_t nextNode;
    HUFFMAN_LOOKUP* lookup;
    const uint8_t* data;
    uint32_t bits;      // left-aligned bit accumulator
    uint32_t bitCount;  // bits held in the accumulator
    // Bounds of the block being decoded, and why the last decode failed ("" when it did not).
    const uint8_t* dataEnd;
    uint32_t overrun;   // zero bits fed past the end; consuming any of them is an error
    const char* error;
};

enum : int32_t { HUFFMAN_FAILED = -1 };

// Empty state over the heap that holds the tree and the lookup table.
void Huffman_Init(HUFFMAN_DECODER* decoder, ZQHEAPINTERFACE* heap);
// Frees the tree and the table and clears the state (the heap is kept).
void Huffman_Reset(HUFFMAN_DECODER* decoder);
// Decodes the block of dataSize bytes at data into output (capacity bytes). Returns the
// decoded length, or HUFFMAN_FAILED with decoder->error set when the block is inconsistent,
// runs past its data, or does not fit the output; nothing is read past data + dataSize.
int32_t Huffman_Decode(HUFFMAN_DECODER* decoder, uint8_t* output, uint32_t capacity, const uint8_t* data,
                       uint32_t dataSize);
