// Coefficient streams of the video codec: run and level symbols drawn from 22 context trees
// (the context is the previous symbol), read as plain bits or range-coded, with their extra
// bits in a plain bit stream of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "video/motionfield.h"

enum : uint32_t {
    COEF_CONTEXTS = 22,
    COEF_TREE_NODES = 44,
    COEF_SYMBOL_BATCH = 256,
    COEF_FIRST_CONTEXT = 8,
    COEF_MAX_BOUND = 21,
};

struct COEF_TREE_NODE {
    uint8_t symbol;
    uint8_t probability;  // of the first child, in 256ths
    int16_t parent;       // -1: none
    uint32_t weight;
    COEF_TREE_NODE* first;
    COEF_TREE_NODE* second;  // null for a leaf
};
static_assert(sizeof(COEF_TREE_NODE) == 16);

struct COEF_TREE {
    COEF_TREE_NODE nodes[COEF_TREE_NODES];
    COEF_TREE_NODE* root;  // null: the context has no symbols
    uint32_t nodeCount;
};

// MSB-first reader over [read, end): past the end it feeds zeros and counts them, and taking
// one of them is a failure.
struct COEF_BITS {
    const uint8_t* read;
    const uint8_t* end;
    uint32_t buffer;    // left-aligned
    uint32_t bitsLeft;  // bits held in the buffer
    uint32_t overrun;
};

struct COEF_STREAM {
    COEF_BITS extra;
    uint32_t owedZeroBlocks;
    COEF_TREE trees[COEF_CONTEXTS];
    int32_t rangeCoded;
    COEF_BITS plain;
    RANGE_DECODER range;
    uint32_t context;  // the previous symbol
    uint8_t symbols[COEF_SYMBOL_BATCH];
    uint32_t position;   // in symbols; COEF_SYMBOL_BATCH when empty
    uint32_t batchSize;
    uint32_t remaining;  // symbols still to decode
    const char* error;   // "" while the stream is sound
};

void CoefBits_Init(COEF_BITS* bits, const uint8_t* data, uint32_t size);
// Returns n (at most 25) bits; 0 with overrun counted past the end.
uint32_t CoefBits_Get(COEF_BITS* bits, uint32_t n);
bool CoefBits_Overran(const COEF_BITS* bits);

// Builds the tree of one context from the weights of symbols 0 to 21; an empty tree when
// every weight is 0.
void SymbolTree_Build(COEF_TREE* tree, const uint32_t* weights);
// The 22 trees from the tree section; 0 with the stream's error set on bad data.
int32_t Coef_ReadTables(COEF_STREAM* stream, const uint8_t* data, uint32_t size);
// Sets the stream up over one coefficient section; 0 with the error set when the section is
// too short for its sizes or its trees are bad.
int32_t Coef_InitStream(COEF_STREAM* stream, const uint8_t* section, uint32_t size);
// Decodes the next batch of symbols; 0 when none remain or on bad data.
int32_t Coef_FillSymbols(COEF_STREAM* stream);
// Writes n blocks of 64 zig-zag coefficients and each block's class (the position of its last
// value). 0 with the error set on bad data; the rest of the row is then zero.
int32_t Coef_DecodeBlocks(COEF_STREAM* stream, int16_t* coefficients, uint8_t* classes, uint32_t n);
// The extra-bits reader back at its section's start (the decoder does this after each frame).
void Coef_ResetExtraBits(COEF_STREAM* stream);
