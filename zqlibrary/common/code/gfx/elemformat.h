// Element formats: stored pixels and vertex attributes converted through four floats.
//
// Every element (a pixel of any texture format, an attribute of any vertex format) is described by
// an ELEMENT_FORMAT; its PIXEL_LAYOUT says where each channel sits and how it maps to the working
// range. One generic reader and writer serve every layout; the common 8-, 16- and 32-bit colour
// formats have integer fast paths to and from 32-bit ARGB.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint32_t {
  ELEMENT_KIND_FORMAT = 0,   // code: a texture format code
  ELEMENT_KIND_VERTEX = 1,   // code: a vertex declaration type 0-16
  ELEMENT_KIND_ARGB32 = 2,   // 0xAARRGGBB words
  ELEMENT_KIND_FLOAT4 = 3,   // four 32-bit floats
  ELEMENT_KIND_NONE = 4,     // no layout
  ELEMENT_KIND_ENGINE = 5,   // code: packed engine format index, bit 31 = not normalised

  ELEMENT_FLAG_KIND_MASK = 0x7,
  ELEMENT_FLAG_SCALE_BIAS = 1u << 3,
  ELEMENT_FLAG_SRGB = 1u << 5,
  ELEMENT_FLAG_OFFSET_SHIFT = 7,
  ELEMENT_FLAG_OFFSET_MASK = 0x1FFu << 7,
  ELEMENT_FLAG_USAGE_INDEX_SHIFT = 24,

  ENGINE_FORMAT_NOT_NORMALISED = 0x80000000u,
  ENGINE_FORMAT_COUNT = 87,
};

// Vertex declaration types (kind 1 codes).
enum : uint32_t {
  VERTEX_FLOAT1 = 0, VERTEX_FLOAT2, VERTEX_FLOAT3, VERTEX_FLOAT4, VERTEX_D3DCOLOR, VERTEX_UBYTE4,
  VERTEX_SHORT2, VERTEX_SHORT4, VERTEX_UBYTE4N, VERTEX_SHORT2N, VERTEX_SHORT4N, VERTEX_USHORT2N,
  VERTEX_USHORT4N, VERTEX_UDEC3, VERTEX_DEC3N, VERTEX_FLOAT16_2, VERTEX_FLOAT16_4,
  VERTEX_TYPE_COUNT
};

// 64 bytes; embedded at offset 16 of the stored texture record, so its layout is a file format.
struct ELEMENT_FORMAT {
  uint32_t usageIndexHash;  // hash of usage name + decimal index ("POSITION0"); 0 for pixels
  uint32_t usageHash;       // hash of the usage name; 0 for pixels
  uint32_t flags;           // ELEMENT_FLAG_*
  uint32_t code;
  float bias[4];
  float scale[4];
  float recipScale[4];
};
static_assert(sizeof(ELEMENT_FORMAT) == 64);
static_assert(offsetof(ELEMENT_FORMAT, flags) == 8);
static_assert(offsetof(ELEMENT_FORMAT, code) == 12);
static_assert(offsetof(ELEMENT_FORMAT, bias) == 16);
static_assert(offsetof(ELEMENT_FORMAT, scale) == 32);
static_assert(offsetof(ELEMENT_FORMAT, recipScale) == 48);

enum : uint32_t {
  CHANNEL_INT = 0,
  CHANNEL_SMALL_FLOAT = 1,
  CHANNEL_FLOAT = 2,
  CHANNEL_TYPE_MASK = 0x7F,
  CHANNEL_SIGNED = 0x80,

  LAYOUT_CONST_0 = 4,  // component order entries naming a constant
  LAYOUT_CONST_1 = 5,
};

struct PIXEL_CHANNEL {
  uint32_t type;  // CHANNEL_* type, | CHANNEL_SIGNED
  uint8_t width;
  uint8_t shift;      // inside the storage word
  uint8_t offset;     // byte offset of the storage word
  uint8_t alignment;  // element address rounded down to this first (4: shared chroma of a pair)
  uint8_t mantissa;
  uint8_t exponent;
  uint8_t bias;
  uint8_t reserved;
  uint32_t mask;  // or-ed into the raw bits of IEEE float channels
};
static_assert(sizeof(PIXEL_CHANNEL) == 16);

struct PIXEL_LAYOUT {
  uint32_t bits;      // of one element
  uint32_t word;      // storage word: 0 8-bit, 1 16-bit, 2 32-bit, 3 64-bit
  uint32_t channels;  // 0 for block-compressed formats
  uint32_t order[4];  // channel record feeding red, green, blue, alpha; LAYOUT_CONST_*
  PIXEL_CHANNEL channel[6];
  uint32_t clamp;
  uint32_t normalise;
  float offset[4];
  float toInt[4];
  float toFloat[4];
  float minimum[4];
  float maximum[4];
};

// The three program constants, recognised by identity.
extern const ELEMENT_FORMAT ELEMENT_FORMAT_FLOAT4;
extern const ELEMENT_FORMAT ELEMENT_FORMAT_ARGB32;
extern const ELEMENT_FORMAT ELEMENT_FORMAT_ARGB32_SRGB;

// ---- Layouts ----
// Null when the element has no layout; scratch receives copied layouts.
const PIXEL_LAYOUT* ElementFormat_GetLayout(const ELEMENT_FORMAT* element, PIXEL_LAYOUT* scratch);
int32_t Format_GetLayout(uint32_t code, PIXEL_LAYOUT* out);
int32_t VertexType_GetLayout(uint32_t type, PIXEL_LAYOUT* out);
const PIXEL_LAYOUT* EngineFormat_GetLayout(uint32_t index, int32_t normalised);
void EngineFormat_BuildLayout(uint32_t index, int32_t normalised, PIXEL_LAYOUT* out);

// ---- Generic reading and writing (strides in bits and in four-float units) ----
void ElementFormat_Unpack(uint32_t count, uint32_t sourceStrideBits, const ELEMENT_FORMAT* element,
                          const PIXEL_LAYOUT* layout, const void* source, uint32_t sourceBitOffset,
                          uint32_t destStride, float* dest);
void ElementFormat_Pack(uint32_t count, uint32_t destStrideBits, const ELEMENT_FORMAT* element,
                        const PIXEL_LAYOUT* layout, void* dest, uint32_t destBitOffset,
                        uint32_t sourceStride, const float* source);
void Layout_FinishLoad(const ELEMENT_FORMAT* element, const PIXEL_LAYOUT* layout, float* value);
// value -> scratch, ready for the channel writes.
void Layout_PrepareStore(const ELEMENT_FORMAT* element, const PIXEL_LAYOUT* layout,
                         const float* value, float* scratch);

// ---- Conversions: 1 on success, 0 when a side has no layout or no channels ----
int32_t Convert_Run(const ELEMENT_FORMAT* srcElement, const PIXEL_LAYOUT* srcLayout,
                    const ELEMENT_FORMAT* dstElement, const PIXEL_LAYOUT* dstLayout, uint32_t count,
                    const void* src, uint32_t srcBitOffset, uint32_t srcStrideBits, void* dst,
                    uint32_t dstBitOffset, uint32_t dstStrideBits);
// columns x rows elements; pitches in bytes.
int32_t Convert_Rect(const ELEMENT_FORMAT* srcElement, const PIXEL_LAYOUT* srcLayout,
                     const ELEMENT_FORMAT* dstElement, const PIXEL_LAYOUT* dstLayout,
                     uint32_t columns, uint32_t rows, const void* src, uint32_t srcBitOffset,
                     uint32_t srcStrideBits, uint32_t srcPitch, void* dst, uint32_t dstBitOffset,
                     uint32_t dstStrideBits, uint32_t dstPitch);
int32_t ElementFormat_Convert(const ELEMENT_FORMAT* srcElement, const ELEMENT_FORMAT* dstElement,
                              uint32_t count, const void* src, uint32_t srcBitOffset,
                              uint32_t srcStrideBits, void* dst, uint32_t dstBitOffset,
                              uint32_t dstStrideBits);
int32_t ElementFormat_ConvertRect(const ELEMENT_FORMAT* srcElement,
                                  const ELEMENT_FORMAT* dstElement, uint32_t columns, uint32_t rows,
                                  const void* src, uint32_t srcBitOffset, uint32_t srcStrideBits,
                                  uint32_t srcPitch, void* dst, uint32_t dstBitOffset,
                                  uint32_t dstStrideBits, uint32_t dstPitch);
// The element's own stride (its layout's bits) is used on the element side.
int32_t Convert_ToFloat4(const ELEMENT_FORMAT* element, uint32_t count, const void* src,
                         uint32_t srcBitOffset, float* dst);
int32_t Convert_ToFloat4Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                             const void* src, uint32_t srcPitch, float* dst, uint32_t dstPitch);
int32_t Convert_FromFloat4Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                               const float* src, uint32_t srcPitch, void* dst, uint32_t dstPitch);
int32_t Convert_ToArgb32Run(const ELEMENT_FORMAT* element, uint32_t count, const void* src,
                            uint32_t srcBitOffset, uint32_t* dst, int32_t srgb);
int32_t Convert_ToArgb32Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                             const void* src, uint32_t srcPitch, uint32_t* dst, uint32_t dstPitch,
                             int32_t srgb);
int32_t Convert_FromArgb32Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                               const uint32_t* src, uint32_t srcPitch, void* dst,
                               uint32_t dstPitch, int32_t srgb);

// ---- 32-bit ARGB fast paths: 1 when the format has one, else 0 and nothing written ----
int32_t Argb32_UnpackFast(uint32_t format, uint32_t count, const void* src, uint32_t srcBitOffset,
                          uint32_t srcStrideBits, uint32_t* dst, uint32_t dstStrideBits);
int32_t Argb32_PackFast(uint32_t format, uint32_t count, void* dst, uint32_t dstBitOffset,
                        uint32_t dstStrideBits, const uint32_t* src, uint32_t srcStrideBits);
uint32_t Format_UnpackPixel(uint32_t format, uint32_t stored);
uint32_t Format_PackPixel(uint32_t format, uint32_t colour);

// ---- Scalars: small floats, sRGB, rounding ----
uint32_t SmallFloat_Pack(uint32_t totalBits, uint32_t mantissaBits, float value,
                         uint32_t exponentBits, int32_t exponentBias);
float SmallFloat_Unpack(uint32_t raw, uint32_t totalBits, uint32_t mantissaBits,
                        uint32_t exponentBits, int32_t exponentBias);
float Color_LinearToSrgb(float x);
uint32_t Color_EncodeSrgbByte(float x);
uint32_t Color_PackSrgb(float alpha, float red, float green, float blue);
// (red, green, blue, alpha) floats; alpha stays linear.
uint32_t Color_PackSrgbVector(const float* colour);
int64_t Float_RoundHalfAway(float x);
int64_t Float_RoundToInt64(float x);
float Float_FromInt(int64_t i);
float Float_FromUint(uint64_t u);

// ---- Vertex elements ----
void ElementFormat_MakeVertex(ELEMENT_FORMAT* out, uint32_t engineFormat, uint32_t usageHash,
                              uint32_t usageIndex, int32_t normalised, uint32_t componentCount,
                              int32_t keep);
// Chooses an engine format for choice 1 (32-bit floats), 2 (16-bit floats) or 4 (packed normals);
// may change *normalised.
uint32_t ElementFormat_ChooseVertexFormat(uint32_t componentCount, int32_t* normalised,
                                          uint32_t choice, uint32_t usageHash, uint32_t usageIndex);
int32_t ElementFormat_IsValidVertexUsage(uint32_t usageIndex, uint32_t usageHash);
void ElementFormat_SetScaleBias(const float* scale, ELEMENT_FORMAT* element, const float* bias);
void ElementFormat_SetVertexScaleBias(const float* scale, ELEMENT_FORMAT* element,
                                      const float* bias);
uint32_t ElementFormat_GetEngineFormat(const ELEMENT_FORMAT* element);

// ---- Queries ----
uint32_t ElementFormat_GetChannelCount(const ELEMENT_FORMAT* element);
uint32_t ElementFormat_GetBits(const ELEMENT_FORMAT* element);
bool ElementFormat_HasChannels(const ELEMENT_FORMAT* element);
bool ElementFormat_IsBlockCompressed(const ELEMENT_FORMAT* element);
bool ElementFormat_IsIndex8(const ELEMENT_FORMAT* element);
bool ElementFormat_IsDepthStencil(const ELEMENT_FORMAT* element);
bool ElementFormat_IsNonNegative(const ELEMENT_FORMAT* element);  // every minimum >= 0
bool ElementFormat_HasWideChannel(const ELEMENT_FORMAT* element);  // a channel wider than 8 bits
bool ElementFormat_IsUnbounded(const ELEMENT_FORMAT* element);     // no clamp
bool ElementFormat_GetRange(const ELEMENT_FORMAT* element, float* minimums, float* maximums);
bool ElementFormat_IsNormalized(const ELEMENT_FORMAT* element);

// Usage names (NAME_HASH of the upper-case name).
enum : uint32_t {
  USAGE_POSITION = 0x801F78B9u,
  USAGE_COLOR = 0x91028A59u,
  USAGE_TEXCOORD = 0x1C7EE841u,
};
