// Texture format codes, the table of named formats and their size classes.
//
// A format code is a Direct3D 9 format value or a four-character code whose first character
// sits in the low byte.
#pragma once

#include <cstdint>

constexpr uint32_t FourCC(const char (&c)[5])
{
  return static_cast<uint32_t>(static_cast<uint8_t>(c[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(c[3])) << 24;
}

enum : uint32_t {
  TEXFMT_UNKNOWN = 0,
  TEXFMT_R8G8B8 = 20,
  TEXFMT_A8R8G8B8 = 21,
  TEXFMT_X8R8G8B8 = 22,
  TEXFMT_R5G6B5 = 23,
  TEXFMT_X1R5G5B5 = 24,
  TEXFMT_A1R5G5B5 = 25,
  TEXFMT_A4R4G4B4 = 26,
  TEXFMT_R3G3B2 = 27,
  TEXFMT_A8R3G3B2 = 29,
  TEXFMT_X4R4G4B4 = 30,
  TEXFMT_A2B10G10R10 = 31,
  TEXFMT_A8B8G8R8 = 32,
  TEXFMT_X8B8G8R8 = 33,
  TEXFMT_G16R16 = 34,
  TEXFMT_A2R10G10B10 = 35,
  TEXFMT_A16B16G16R16 = 36,
  TEXFMT_A8P8 = 40,
  TEXFMT_INDEX8 = 41,
  TEXFMT_L8 = 50,
  TEXFMT_A8L8 = 51,
  TEXFMT_A4L4 = 52,
  TEXFMT_V8U8 = 60,
  TEXFMT_L6V5U5 = 61,
  TEXFMT_X8L8V8U8 = 62,
  TEXFMT_Q8W8V8U8 = 63,
  TEXFMT_V16U16 = 64,
  TEXFMT_A2W10V10U10 = 67,
  TEXFMT_D16_LOCKABLE = 70,
  TEXFMT_D32 = 71,
  TEXFMT_D15S1 = 73,
  TEXFMT_D24S8 = 75,
  TEXFMT_D24X8 = 77,
  TEXFMT_D24X4S4 = 79,
  TEXFMT_D16 = 80,
  TEXFMT_L16 = 81,
  TEXFMT_D32F_LOCKABLE = 82,
  TEXFMT_D24FS8 = 83,
  TEXFMT_VERTEXDATA = 100,
  TEXFMT_INDEX16 = 101,
  TEXFMT_INDEX32 = 102,
  TEXFMT_Q16W16V16U16 = 110,
  TEXFMT_R16F = 111,
  TEXFMT_G16R16F = 112,
  TEXFMT_A16B16G16R16F = 113,
  TEXFMT_R32F = 114,
  TEXFMT_G32R32F = 115,
  TEXFMT_A32B32G32R32F = 116,
  TEXFMT_CxV8U8 = 117,
  TEXFMT_DXT1 = FourCC("DXT1"),
  TEXFMT_DXT2 = FourCC("DXT2"),
  TEXFMT_DXT3 = FourCC("DXT3"),
  TEXFMT_DXT4 = FourCC("DXT4"),
  TEXFMT_DXT5 = FourCC("DXT5"),
  TEXFMT_MULTI2_ARGB8 = FourCC("MET1"),
  TEXFMT_DX1L = FourCC("DX1L"),
  TEXFMT_DX1A = FourCC("DX1A"),
  TEXFMT_DX1N = FourCC("DX1N"),
  TEXFMT_DX3A = FourCC("DX3A"),
  TEXFMT_DX3L = FourCC("DX3L"),
  TEXFMT_DX5A = FourCC("DX5A"),
  TEXFMT_DX5L = FourCC("DX5L"),
  TEXFMT_DXN = FourCC("DXN "),
  TEXFMT_CTX1 = FourCC("CTX1"),
  TEXFMT_UYVY = FourCC("UYVY"),
  TEXFMT_RGBG = FourCC("RGBG"),
  TEXFMT_YUY2 = FourCC("YUY2"),
  TEXFMT_GRGB = FourCC("GRGB"),
  TEXFMT_G8R8 = FourCC("G8R8"),
  TEXFMT_B16G16R16 = FourCC("UST3"),
  TEXFMT_W16V16U16 = FourCC("SRT3"),
  TEXFMT_W8V8U8 = FourCC("SBT3"),
  TEXFMT_B16G16R16F = FourCC("HLF3"),
  TEXFMT_B32G32R32F = FourCC("FLT3"),
};

// One row of the named-format table.
struct TEXTURE_FORMAT_INFO {
  const char* name;
  uint32_t code;
  uint8_t bits;         // bits per pixel
  uint8_t blockWidth;   // pixels per block across (4 compressed, 2 packed YUV, else 1)
  uint8_t blockHeight;  // pixels per block down
  uint8_t reserved;
};

constexpr uint32_t TEXTURE_FORMAT_COUNT = 80;

// Row n of the table (null past the end).
const TEXTURE_FORMAT_INFO* Format_GetRow(uint32_t row);
// The first row that carries code; null for codes without a name.
const TEXTURE_FORMAT_INFO* Format_Find(uint32_t code);

uint32_t Format_GetBits(uint32_t code);  // 0 for codes without a name
uint32_t Format_GetBlockWidth(uint32_t code);
uint32_t Format_GetBlockHeight(uint32_t code);
bool Format_IsBlockCompressed(uint32_t code);
bool Format_IsPackedYuv(uint32_t code);
bool Format_IsDepthStencil(uint32_t code);
bool Format_CanGenerateMipmaps(uint32_t code);
bool Format_IsIndex8(uint32_t code);
bool Format_IsHighPrecision(uint32_t code);
uint32_t Format_GetDefaultColorFormat();
// Name of the first row with the code, else "UNKNOWN".
const char* Texture_FormatName(uint32_t code);
