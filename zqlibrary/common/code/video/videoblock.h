// Blocks of the video codec: the four quality-scaled dequantisation matrices, the 8 x 8 inverse
// transform in 16-bit multiply-add arithmetic with its cheaper 2 x 2 and 4 x 4 paths, and the
// reconstruction of a block by replacement or by addition.
#pragma once

#include <cstdint>

enum : uint32_t {
    VIDEO_MATRIX_INTRA_LUMA = 0,
    VIDEO_MATRIX_INTER_LUMA = 1,
    VIDEO_MATRIX_INTRA_CHROMA = 2,
    VIDEO_MATRIX_INTER_CHROMA = 3,
    VIDEO_MATRIX_COUNT = 4,
};

enum VIDEO_TRANSFORM_PATH : int32_t {
    VIDEO_PATH_DC = 0,
    VIDEO_PATH_2X2 = 1,
    VIDEO_PATH_4X4 = 2,
    VIDEO_PATH_8X8 = 3,
};

struct VIDEO_MATRICES {
    uint16_t q[VIDEO_MATRIX_COUNT][64];  // natural order
};

// Zig-zag position i holds natural position kVideoZigZag[i].
extern const uint8_t kVideoZigZag[64];

void Video_SetQuality(VIDEO_MATRICES* matrices, int32_t quality);
// The path a block of that class and zig-zag coefficients takes.
VIDEO_TRANSFORM_PATH Video_ChoosePath(const int16_t* zigzag, int32_t blockClass);
// In place, natural order: the 2 x 2 and 4 x 4 paths read only their corner.
void Video_InverseTransform(int16_t* block, VIDEO_TRANSFORM_PATH path);
void Video_PutBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass);
void Video_AddBlock(uint8_t* out, int32_t pitch, const int16_t* zigzag, const uint16_t* q, int32_t blockClass);
