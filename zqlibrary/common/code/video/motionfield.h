// Motion vectors of the video codec's inter frames: their decoding and the block copies
// and averages that rebuild a picture from the previous one.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;
struct VIDEO_FRAME;

// One vector per 16 x 16 block, in half pixels.
struct MOTION_VECTOR {
    int16_t x;
    int16_t y;
};
static_assert(sizeof(MOTION_VECTOR) == 4);

struct MOTION_FIELD {
    ZQHEAPINTERFACE* heap;
    int32_t width;
    int32_t height;
    int32_t border;
    int32_t stride;
    int32_t blocksAcross;
    int32_t blocksDown;
    MOTION_VECTOR* current;   // one heap block: current vectors, then the previous frame's
    MOTION_VECTOR* previous;
    VIDEO_FRAME* reference;
    VIDEO_FRAME* target;
    const char* error;        // why the last decode or compensation failed ("" when none)
};

// Binary range decoder of the vector flag maps; past the end of its data it reads zeros.
struct RANGE_DECODER {
    uint32_t value;
    uint32_t range;
    const uint8_t* read;
    const uint8_t* end;
};

// Empty field over the heap its vectors come from.
void MotionField_Init(MOTION_FIELD* field, ZQHEAPINTERFACE* heap);
// Keeps the arrays when w, h and border are unchanged; otherwise reallocates and clears them.
int32_t MotionField_Allocate(MOTION_FIELD* field, int32_t w, int32_t h, int32_t border);
void MotionField_Free(MOTION_FIELD* field);
void MotionField_Clear(MOTION_FIELD* field);
void MotionField_KeepAsPrevious(MOTION_FIELD* field);

// Decodes an inter frame's vectors from size bytes at data (formats 0, 1 and 4) and sets the
// frames the compensation reads and writes. 0 with field->error set when the payload is
// malformed, its format unknown, the frames do not match the field, or a vector would read
// outside the reference picture's border; the current vectors are then cleared.
int32_t MotionField_Decode(MOTION_FIELD* field, const uint8_t* data, uint32_t size, VIDEO_FRAME* target,
                           VIDEO_FRAME* reference, int32_t tallVerticalRange);

// 1 when the whole block, row or picture was rebuilt; a block whose vector reaches outside
// the reference border is left untouched and gives 0.
int32_t MotionField_CompensateAll(MOTION_FIELD* field);
int32_t MotionField_CompensateRow(MOTION_FIELD* field, int32_t row);
int32_t MotionField_CompensateBlock(MOTION_FIELD* field, int32_t column, int32_t row);

void RangeDecoder_Init(RANGE_DECODER* decoder, const uint8_t* data, uint32_t size);
// probability: the chance of a 1, in 256ths (1 to 256).
int32_t RangeDecoder_DecodeBit(RANGE_DECODER* decoder, uint32_t probability);
