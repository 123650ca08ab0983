// Decoding of block-compressed textures (4 x 4 texel blocks) into A8R8G8B8 or four floats.
#pragma once

#include <cstdint>

struct TEXTURE_RECORD;

// Bytes of one stored block of a block-compressed format (8 or 16).
uint32_t Dxt_GetBlockBytes(uint32_t format);
// n consecutive blocks of one block row into 4 rows of 4 pixels each, blocks 16 bytes apart;
// returns the source just past the last block (unchanged for n <= 0).
const uint8_t* Dxt_DecodeBlocks(uint32_t format, uint32_t destPitch, const uint8_t* source,
                                uint8_t* dest, int32_t n);
// As Dxt_DecodeBlocks with four floats per pixel (byte x 1/255), blocks 64 bytes apart.
const uint8_t* Dxt_DecodeBlocksToFloat(int32_t n, uint32_t format, const uint8_t* source,
                                       float* dest, uint32_t destPitch);
void Dxt_DecodeColorBlock(const uint8_t* block, uint8_t* dest, uint32_t pitch);
void Dxt_DecodeCtx1Block(const uint8_t* block, uint8_t* dest, uint32_t pitch);
// Alpha decoders write one byte per pixel, 4 bytes apart, from destByte on: alpha, red or green.
void Dxt_DecodeExplicitAlpha(uint8_t* destByte, const uint8_t* block, uint32_t pitch);
void Dxt_DecodeInterpolatedAlpha(uint8_t* destByte, uint32_t pitch, const uint8_t* block);
uint32_t Dxt_ExpandColor565(uint32_t colour);

uint32_t Texture_ReadCompressedTexel(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                     uint32_t x, uint32_t y, uint32_t z);
// Texels (x, y, z) to (x + width, y + height, z + depth) of the level; the scratch arguments are
// accepted for the callers' convention (blocks are decoded straight from the level).
int32_t Texture_ReadCompressedRect(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                   uint32_t x, uint32_t y, uint32_t z, uint32_t width,
                                   uint32_t height, uint32_t depth, void* dest, uint32_t destPitch,
                                   uint32_t destSlicePitch, uint32_t scratchSize, void* scratch);
int32_t Texture_ReadCompressedRectFloat(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                        uint32_t x, uint32_t y, uint32_t z, uint32_t width,
                                        uint32_t height, uint32_t depth, void* dest,
                                        uint32_t destPitch, uint32_t destSlicePitch,
                                        uint32_t scratchSize, void* scratch);

// Rectangle copies: rows of words (4 bytes) or of 16-byte units.
void Mem_CopyRows(uint32_t rows, const void* source, void* dest, uint32_t destPitch,
                  uint32_t sourcePitch, uint32_t wordsPerRow);
void Mem_CopyRows16(uint32_t rows, const void* source, void* dest, uint32_t destPitch,
                    uint32_t sourcePitch, uint32_t unitsPerRow);
