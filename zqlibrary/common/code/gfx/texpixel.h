// Software access to a texture's memory copy: raw block boxes, texels and rectangles as 32-bit
// colours or four floats in any format, fills, level copies, blits and bilinear, trilinear and
// cube sampling. Nothing here touches the device object; writes end with an upload request.
//
// Raw operations count x, y, width and height in texel blocks; every other operation in texels.
// Colours are 0xAARRGGBB; four-float pixels are red, green, blue, alpha. Scratch: a size in bytes
// and a pointer; null means a local area of up to TEXPIXEL_SCRATCH_SIZE bytes.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct TEXTURE_RECORD;

constexpr uint32_t TEXPIXEL_SCRATCH_SIZE = 0x4000;

typedef void* (*MEM_COPY_ROUTINE)(void* dst, const void* src, uint32_t n);
// Words for a multiple of 4, half-words for other even values, bytes for odd ones.
MEM_COPY_ROUTINE Mem_PickCopyRoutine(uintptr_t alignment);

// ---- Raw blocks ----
void Texture_ReadBlocksRaw(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                           uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                           void* buffer, uint32_t bitOffset, uint32_t rowPitch, uint32_t slicePitch);
void Texture_WriteBlocksRaw(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                            uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                            const void* buffer, uint32_t bitOffset, uint32_t rowPitch,
                            uint32_t slicePitch);
void Texture_ReadRectRaw(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                         uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                         void* buffer, uint32_t bitOffset, uint32_t rowPitch, uint32_t slicePitch);
void Texture_WriteRectRaw(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                          uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const void* buffer, uint32_t bitOffset, uint32_t rowPitch,
                          uint32_t slicePitch);

// ---- Single texels ----
uint32_t Texture_ReadTexel(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z,
                           uint32_t face, uint32_t level, int32_t srgb);
uint32_t Texture_ReadTexelRaw(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z,
                              uint32_t face, uint32_t level);
void Texture_ReadTexelFloat(const TEXTURE_RECORD* t, float* out, uint32_t x, uint32_t y,
                            uint32_t z, uint32_t face, uint32_t level);
void Texture_WriteTexel(TEXTURE_RECORD* t, uint32_t colour, uint32_t x, uint32_t y, uint32_t z,
                        uint32_t face, uint32_t level, int32_t srgb);
void Texture_WriteTexelRaw(TEXTURE_RECORD* t, uint32_t value, uint32_t x, uint32_t y, uint32_t z,
                           uint32_t face, uint32_t level);
void Texture_WriteTexelFloat(TEXTURE_RECORD* t, const float* colour, uint32_t x, uint32_t y,
                             uint32_t z, uint32_t face, uint32_t level);

// ---- Rectangles (colours in the texture's own encoding) ----
int32_t Texture_ReadRect(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                         uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                         uint32_t* buffer, uint32_t rowPitch, uint32_t slicePitch,
                         uint32_t reserved, uint32_t scratchSize, void* scratch);
int32_t Texture_WriteRect(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                          uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const uint32_t* buffer, uint32_t rowPitch, uint32_t slicePitch,
                          uint32_t reserved, uint32_t scratchSize, void* scratch);
int32_t Texture_ReadRectFloat(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                              uint32_t y, uint32_t z, uint32_t width, uint32_t height,
                              uint32_t depth, float* buffer, uint32_t rowPitch,
                              uint32_t slicePitch, uint32_t reserved, uint32_t scratchSize,
                              void* scratch);
int32_t Texture_WriteRectFloat(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                               uint32_t y, uint32_t z, uint32_t width, uint32_t height,
                               uint32_t depth, const float* buffer, uint32_t rowPitch,
                               uint32_t slicePitch, uint32_t reserved, uint32_t scratchSize,
                               void* scratch);

// ---- Palette conversions of INDEX8 records ----
uint32_t Palette_ColorToIndex(const float* colour, const TEXTURE_RECORD* t);
void Palette_IndexToFloat(const TEXTURE_RECORD* t, uint32_t index, float* out);
void Palette_ExpandRect(uint32_t sourceBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                        const uint8_t* source, uint32_t columns, uint32_t* dest, uint32_t destPitch);
void Palette_ExpandRectFloat(uint32_t sourceBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                             const uint8_t* source, uint32_t columns, float* dest,
                             uint32_t destPitch);
void Palette_MatchRect(uint32_t destBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                       uint8_t* dest, uint32_t columns, const uint32_t* source, uint32_t sourcePitch);
void Palette_MatchRectFloat(uint32_t destBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                            uint8_t* dest, uint32_t columns, const float* source,
                            uint32_t sourcePitch);

// ---- Whole textures ----
void Texture_FillWithBlock(TEXTURE_RECORD* t, const void* pattern);
void Texture_Fill(TEXTURE_RECORD* t, const void* pattern);
void Texture_FillArgb(TEXTURE_RECORD* t, uint32_t colour, int32_t srgb);
void Texture_FillFloat(TEXTURE_RECORD* t, const float* colour);
void Texture_FillRaw(TEXTURE_RECORD* t, uint32_t value);
int32_t Texture_CopyLevelData(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel,
                              const TEXTURE_RECORD* src, uint32_t srcFace, uint32_t srcLevel);
int32_t Texture_CopyRectRaw(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel, uint32_t dx,
                            uint32_t dy, uint32_t dz, const TEXTURE_RECORD* src, uint32_t srcFace,
                            uint32_t srcLevel, uint32_t sx, uint32_t sy, uint32_t sz,
                            uint32_t width, uint32_t height, uint32_t depth, uint32_t scratchSize,
                            void* scratch);

// ---- Rectangles across mip levels (face 0, layer 0) ----
// Copies a rectangle at `levels` levels (0 or more than they share: every level both have),
// positions and sizes halved per level (sizes at least one texel), clipped to both textures so
// that positions left of or above the edge lose what lies outside. Blend 0 replaces the
// destination's texels, 1 composites the source over them by its alpha. Answers the levels copied.
int32_t Texture_CopyRectMips(TEXTURE_RECORD* dst, int32_t dx, int32_t dy, const TEXTURE_RECORD* src, int32_t sx,
                             int32_t sy, int32_t width, int32_t height, int32_t blend, int32_t levels);
// The rectangle of the smaller width and height of the two, at every level both have.
int32_t Texture_CopyRect(TEXTURE_RECORD* dst, int32_t dx, int32_t dy, const TEXTURE_RECORD* src, int32_t sx,
                         int32_t sy, int32_t blend);
// Every lower level rebuilt from the one above by averaging 2 x 2 texels (edges repeated).
void Texture_BuildMips(TEXTURE_RECORD* t);

// ---- Blits ----
enum : uint32_t { BLIT_COPY = 0, BLIT_ALPHA_BLEND = 1, BLIT_ADD = 2, BLIT_ALPHA_TEST = 3 };

struct BLIT_PARAMS {
  uint32_t dstFace, dstLevel, dstX, dstY, dstZ;
  const TEXTURE_RECORD* source;
  uint32_t srcFace, srcLevel, srcX, srcY, srcZ;
  uint32_t width, height, depth;
  uint32_t op;
  float factor;  // opacity (1), scale (2) or alpha threshold 0..1 (3)
  uint32_t scratchSize;
  void* scratch;
};
static_assert(sizeof(BLIT_PARAMS) == 72);

int32_t Texture_Blit(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel, uint32_t dx,
                     uint32_t dy, uint32_t dz, const TEXTURE_RECORD* src, uint32_t srcFace,
                     uint32_t srcLevel, uint32_t sx, uint32_t sy, uint32_t sz, uint32_t width,
                     uint32_t height, uint32_t depth, uint32_t op, float factor, uint32_t reserved,
                     uint32_t scratchSize, void* scratch);
int32_t Blit_Run(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
int32_t Blit_BlendArgb(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
int32_t Blit_BlendFloat(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
int32_t Blit_CopyFloat(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
int32_t Blit_CopyArgb(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
int32_t Blit_ExpandIndex8(const BLIT_PARAMS* p, TEXTURE_RECORD* dst);
// Four-float combiners (destination, source, count, factor).
void Color4_BlendOver(float* dst, const float* src, uint32_t count, float factor);
void Color4_AddScaled(float* dst, const float* src, uint32_t count, float factor);
void Color4_CopyAboveAlpha(float* dst, const float* src, uint32_t count, float factor);
// 32-bit combiners over count pixels, in place in dst.
void Argb_Blend(uint32_t op, uint32_t* dst, const uint32_t* src, uint32_t count, float factor);

// ---- Sampling: u, v, w across the level in 0..1; wrap flags non-zero = wrap, zero = clamp ----
uint32_t Texture_SampleBilinear(const TEXTURE_RECORD* t, const VECTOR4* uvw, uint32_t face,
                                uint32_t level, int32_t wrapU, int32_t wrapV, int32_t wrapW);
uint32_t Texture_SampleTrilinear(const TEXTURE_RECORD* t, const VECTOR4* uvw, uint32_t face,
                                 float lod, int32_t wrapU, int32_t wrapV, int32_t wrapW);
void Texture_SampleBilinearFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* uvw,
                                 uint32_t face, uint32_t level, int32_t wrapU, int32_t wrapV,
                                 int32_t wrapW);
void Texture_SampleTrilinearFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* uvw,
                                  uint32_t face, float lod, int32_t wrapU, int32_t wrapV,
                                  int32_t wrapW);
uint32_t Texture_SampleCube(const TEXTURE_RECORD* t, const VECTOR4* direction, uint32_t level);
void Texture_SampleCubeFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* direction,
                             uint32_t level);
