/*
 * Keeps a constant table of texture formats and answers questions about a format code. Row access,
 * bit counts and names come from the table, searched from the top by code, while block sizes and
 * the yes/no tests compare the code directly and never read a row. A new format therefore has to
 * be added both to the table and to each test it should pass. Nothing here changes at run time, so
 * the functions share no mutable state and need no call order.
 */
#include "gfx/texformat.h"

namespace {

// name, code, bits per pixel, block width, block height
constexpr TEXTURE_FORMAT_INFO kFormats[] = {
    {"UNKNOWN", TEXFMT_UNKNOWN, 0, 1, 1, 0},
    {"INDEX8", TEXFMT_INDEX8, 8, 1, 1, 0},
    {"L8", TEXFMT_L8, 8, 1, 1, 0},
    {"A1R5G5B5", TEXFMT_A1R5G5B5, 16, 1, 1, 0},
    {"X1R5G5B5", TEXFMT_X1R5G5B5, 16, 1, 1, 0},
    {"R5G6B5", TEXFMT_R5G6B5, 16, 1, 1, 0},
    {"A8R8G8B8", TEXFMT_A8R8G8B8, 32, 1, 1, 0},
    {"X8R8G8B8", TEXFMT_X8R8G8B8, 32, 1, 1, 0},
    {"ARGB1555", TEXFMT_A1R5G5B5, 16, 1, 1, 0},
    {"XRGB1555", TEXFMT_X1R5G5B5, 16, 1, 1, 0},
    {"RGB565", TEXFMT_R5G6B5, 16, 1, 1, 0},
    {"ARGB8888", TEXFMT_A8R8G8B8, 32, 1, 1, 0},
    {"XRGB8888", TEXFMT_X8R8G8B8, 32, 1, 1, 0},
    {"R8G8B8", TEXFMT_R8G8B8, 24, 1, 1, 0},
    {"A4R4G4B4", TEXFMT_A4R4G4B4, 16, 1, 1, 0},
    {"R3G3B2", TEXFMT_R3G3B2, 8, 1, 1, 0},
    {"A8R3G3B2", TEXFMT_A8R3G3B2, 16, 1, 1, 0},
    {"X4R4G4B4", TEXFMT_X4R4G4B4, 16, 1, 1, 0},
    {"A2B10G10R10", TEXFMT_A2B10G10R10, 32, 1, 1, 0},
    {"A8B8G8R8", TEXFMT_A8B8G8R8, 32, 1, 1, 0},
    {"X8B8G8R8", TEXFMT_X8B8G8R8, 32, 1, 1, 0},
    {"A2R10G10B10", TEXFMT_A2R10G10B10, 32, 1, 1, 0},
    {"G16R16", TEXFMT_G16R16, 32, 1, 1, 0},
    {"B16G16R16", TEXFMT_B16G16R16, 48, 1, 1, 0},
    {"A16B16G16R16", TEXFMT_A16B16G16R16, 64, 1, 1, 0},
    {"A8P8", TEXFMT_A8P8, 16, 1, 1, 0},
    {"A8L8", TEXFMT_A8L8, 16, 1, 1, 0},
    {"A4L4", TEXFMT_A4L4, 8, 1, 1, 0},
    {"G8R8", TEXFMT_G8R8, 16, 1, 1, 0},
    {"V8U8", TEXFMT_V8U8, 16, 1, 1, 0},
    {"L6V5U5", TEXFMT_L6V5U5, 16, 1, 1, 0},
    {"X8L8V8U8", TEXFMT_X8L8V8U8, 32, 1, 1, 0},
    {"W8V8U8", TEXFMT_W8V8U8, 24, 1, 1, 0},
    {"Q8W8V8U8", TEXFMT_Q8W8V8U8, 32, 1, 1, 0},
    {"V16U16", TEXFMT_V16U16, 32, 1, 1, 0},
    {"A2W10V10U10", TEXFMT_A2W10V10U10, 32, 1, 1, 0},
    {"UYVY", TEXFMT_UYVY, 16, 2, 1, 0},
    {"R8G8_B8G8", TEXFMT_RGBG, 16, 2, 1, 0},
    {"YUY2", TEXFMT_YUY2, 16, 2, 1, 0},
    {"G8R8_G8B8", TEXFMT_GRGB, 16, 2, 1, 0},
    {"DXT1", TEXFMT_DXT1, 4, 4, 4, 0},
    {"DXT2", TEXFMT_DXT2, 8, 4, 4, 0},
    {"DXT3", TEXFMT_DXT3, 8, 4, 4, 0},
    {"DXT4", TEXFMT_DXT4, 8, 4, 4, 0},
    {"DXT5", TEXFMT_DXT5, 8, 4, 4, 0},
    {"MULTI2_ARGB8", TEXFMT_MULTI2_ARGB8, 32, 1, 1, 0},
    {"DXT1L", TEXFMT_DX1L, 4, 4, 4, 0},
    {"DXT1A", TEXFMT_DX1A, 4, 4, 4, 0},
    {"DXT1N", TEXFMT_DX1N, 4, 4, 4, 0},
    {"DXT5N", TEXFMT_DXT5, 8, 4, 4, 0},
    {"DXT3A", TEXFMT_DX3A, 4, 4, 4, 0},
    {"DXT3L", TEXFMT_DX3L, 4, 4, 4, 0},
    {"DXT5A", TEXFMT_DX5A, 4, 4, 4, 0},
    {"DXT5L", TEXFMT_DX5L, 8, 4, 4, 0},
    {"DXN", TEXFMT_DXN, 8, 4, 4, 0},
    {"CTX1", TEXFMT_CTX1, 4, 4, 4, 0},
    {"D16_LOCKABLE", TEXFMT_D16_LOCKABLE, 16, 1, 1, 0},
    {"D32", TEXFMT_D32, 32, 1, 1, 0},
    {"D15S1", TEXFMT_D15S1, 16, 1, 1, 0},
    {"D24S8", TEXFMT_D24S8, 32, 1, 1, 0},
    {"D24X8", TEXFMT_D24X8, 32, 1, 1, 0},
    {"D24X4S4", TEXFMT_D24X4S4, 32, 1, 1, 0},
    {"D16", TEXFMT_D16, 16, 1, 1, 0},
    {"D32F_LOCKABLE", TEXFMT_D32F_LOCKABLE, 32, 1, 1, 0},
    {"D24FS8", TEXFMT_D24FS8, 32, 1, 1, 0},
    {"L16", TEXFMT_L16, 16, 1, 1, 0},
    {"VERTEXDATA", TEXFMT_VERTEXDATA, 0, 1, 1, 0},
    {"INDEX16", TEXFMT_INDEX16, 16, 1, 1, 0},
    {"INDEX32", TEXFMT_INDEX32, 32, 1, 1, 0},
    {"W16V16U16", TEXFMT_W16V16U16, 48, 1, 1, 0},
    {"Q16W16V16U16", TEXFMT_Q16W16V16U16, 64, 1, 1, 0},
    {"R16F", TEXFMT_R16F, 16, 1, 1, 0},
    {"G16R16F", TEXFMT_G16R16F, 32, 1, 1, 0},
    {"B16G16R16F", TEXFMT_B16G16R16F, 48, 1, 1, 0},
    {"A16B16G16R16F", TEXFMT_A16B16G16R16F, 64, 1, 1, 0},
    {"R32F", TEXFMT_R32F, 32, 1, 1, 0},
    {"G32R32F", TEXFMT_G32R32F, 64, 1, 1, 0},
    {"B32G32R32F", TEXFMT_B32G32R32F, 96, 1, 1, 0},
    {"A32B32G32R32F", TEXFMT_A32B32G32R32F, 128, 1, 1, 0},
    {"CxV8U8", TEXFMT_CxV8U8, 16, 1, 1, 0},
};
// Format_GetRow checks its index against TEXTURE_FORMAT_COUNT, so the constant must change
// together with the table; this stops the build if they differ.
static_assert(sizeof(kFormats) / sizeof(kFormats[0]) == TEXTURE_FORMAT_COUNT);

}  // namespace

// Lets a caller walk the table by index until null comes back. Such a walk also meets alias rows,
// which repeat the code of another row under a second name.
const TEXTURE_FORMAT_INFO* Format_GetRow(uint32_t row)
{
  return row < TEXTURE_FORMAT_COUNT ? &kFormats[row] : nullptr;
}

// The first row with the code wins, so row order matters. TEXFMT_A1R5G5B5 finds "A1R5G5B5" and not
// the later "ARGB1555", and TEXFMT_DXT5 finds "DXT5" and not "DXT5N".
const TEXTURE_FORMAT_INFO* Format_Find(uint32_t code)
{
  for (const TEXTURE_FORMAT_INFO& row : kFormats)
    if (row.code == code) return &row;
  return nullptr;
}

// Bits are per pixel, also for block formats: DXT1 has 4, so a 4 by 4 block takes 64 bits or 8
// bytes. A result of 0 does not prove that the code is unknown, since the UNKNOWN and VERTEXDATA
// rows hold 0 too.
uint32_t Format_GetBits(uint32_t code)
{
  const TEXTURE_FORMAT_INFO* row = Format_Find(code);
  return row ? row->bits : 0;
}

// Unknown codes give 1, so the result is never zero and can serve as a divisor. Packed YUV formats
// pair two pixels in a row, so YUY2 at 16 bits per pixel has blocks of 4 bytes, one row high.
uint32_t Format_GetBlockWidth(uint32_t code)
{
  if (Format_IsBlockCompressed(code)) return 4;
  return Format_IsPackedYuv(code) ? 2 : 1;
}

uint32_t Format_GetBlockHeight(uint32_t code)
{
  return Format_IsBlockCompressed(code) ? 4 : 1;
}

// This list must name the same codes as the 4 by 4 rows of the table, because the block size
// functions rely on it and not on the row.
bool Format_IsBlockCompressed(uint32_t code)
{
  switch (code) {
    case TEXFMT_DXT1: case TEXFMT_DXT2: case TEXFMT_DXT3: case TEXFMT_DXT4: case TEXFMT_DXT5:
    case TEXFMT_DXN: case TEXFMT_CTX1: case TEXFMT_DX1A: case TEXFMT_DX1L: case TEXFMT_DX1N:
    case TEXFMT_DX3A: case TEXFMT_DX3L: case TEXFMT_DX5A: case TEXFMT_DX5L:
      return true;
    default:
      return false;
  }
}

bool Format_IsPackedYuv(uint32_t code)
{
  return code == TEXFMT_YUY2 || code == TEXFMT_UYVY || code == TEXFMT_RGBG || code == TEXFMT_GRGB;
}

// The codes are plain numbers here, so a changed TEXFMT constant would not carry over to this
// test.
bool Format_IsDepthStencil(uint32_t code)
{
  switch (code) {
    case 70: case 71: case 73: case 75: case 77: case 79: case 80: case 82: case 83:
      return true;
    default:
      return false;
  }
}

// Both ends of the range count: 21 and 25 pass, 20 and 26 do not, and 113 is the one code accepted
// outside it.
bool Format_CanGenerateMipmaps(uint32_t code)
{
  return (code >= 21 && code <= 25) || code == 113;
}

bool Format_IsIndex8(uint32_t code) { return code == TEXFMT_INDEX8; }

// Every code that Format_IsDepthStencil accepts passes here as well, five through the case list
// and four through the range 79 to 83. Callers that want colour formats only must test for depth
// separately.
bool Format_IsHighPrecision(uint32_t code)
{
  switch (code) {
    case 31: case 35: case 36: case 64: case 67: case 70: case 71: case 73: case 75: case 77:
      return true;
    default:
      return (code >= 79 && code <= 83) || (code >= 110 && code <= 116);
  }
}

uint32_t Format_GetDefaultColorFormat() { return TEXFMT_A8R8G8B8; }

// Never returns null, so the result can go straight into a message. An unlisted code gives the
// same text as TEXFMT_UNKNOWN, and a code with aliases gives the name of its first row. The string
// is a constant that the caller must not free.
const char* Texture_FormatName(uint32_t code)
{
  const TEXTURE_FORMAT_INFO* row = Format_Find(code);
  return row ? row->name : "UNKNOWN";
}
