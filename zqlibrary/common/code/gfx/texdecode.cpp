/*
 * Turns block-compressed texture data into A8R8G8B8 bytes or floats. A rectangle read works out
 * which blocks it touches, takes the address of each block row from the texture record and decodes
 * runs of whole blocks straight into the destination, while blocks cut by the rectangle's edge go
 * through a small buffer. Both ways end in DecodeOne, which picks the colour and alpha decoders
 * for the format. The float path decodes to bytes first and then scales them. Calls share nothing
 * but the constant endpoint tables. Pixels lie in memory as blue, green, red, alpha, and the byte
 * offsets used throughout depend on that.
 */
#include "gfx/texdecode.h"

#include <cstring>

#include "gfx/texformat.h"
#include "gfx/texture.h"

namespace {

// round(v x 255 / 31) and round(v x 255 / 63).
struct EndpointTables {
  uint8_t five[32];
  uint8_t six[64];
  constexpr EndpointTables() : five(), six()
  {
    for (uint32_t v = 0; v < 32; ++v) five[v] = static_cast<uint8_t>((v * 255 * 2 + 31) / 62);
    for (uint32_t v = 0; v < 64; ++v) six[v] = static_cast<uint8_t>((v * 255 * 2 + 63) / 126);
  }
};
constexpr EndpointTables kEndpoints;
// These two inputs tell rounding from bit replication, which would give 24 and 44: 3 x 255 / 31 =
// 24.7 rounds to 25, and 11 x 255 / 63 = 44.5 rounds to 45.
static_assert(kEndpoints.five[3] == 25 && kEndpoints.six[11] == 45);

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is made unsigned before the shift, because 128 or more shifted by 24 would run into
// the sign bit of an int.
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// memcpy lets dest have any alignment. On a little-endian host the word lands as B, G, R, A, which
// is why the alpha decoders are started at d + 3 for alpha, d + 2 for red and d + 1 for green.
void Put(uint8_t* dest, uint32_t pitch, uint32_t r, uint32_t c, uint32_t argb)
{
  std::memcpy(dest + r * pitch + c * 4, &argb, 4);
}

// Multiplies by 21845 / 65536, a hair under a third: a = 255, b = 0 gives 511 x 21845 >> 16 = 170.
// A plain division would not reproduce it, as a sum of 3 gives 65535 >> 16 = 0. For byte inputs
// the result is at most 255, so callers can pack it without masking.
uint32_t Third(uint32_t a, uint32_t b) { return ((2 * a + b + 1) * 21845) >> 16; }

uint32_t Mix4(uint32_t c0, uint32_t c1)  // per channel (2 c0 + c1 + 1) / 3
{
  return 0xFF000000u | Third((c0 >> 16) & 0xFF, (c1 >> 16) & 0xFF) << 16 |
         Third((c0 >> 8) & 0xFF, (c1 >> 8) & 0xFF) << 8 | Third(c0 & 0xFF, c1 & 0xFF);
}

void Fill(uint8_t* dest, uint32_t pitch, uint32_t argb)
{
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) Put(dest, pitch, r, c, argb);
}

// Luminance decoded into red, copied to green and blue.
void SpreadRed(uint8_t* dest, uint32_t pitch)
{
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) {
      uint8_t* p = dest + r * pitch + c * 4;
      p[0] = p[1] = p[2];
    }
}

// Order matters here: the colour decoder or Fill writes all four bytes of a pixel, and the alpha
// decoders then replace a single one. Run the other way round, the decoded channel would be lost.
// In the 16-byte DXT formats the alpha half comes first and the colour half starts at s + 8.
void DecodeOne(uint32_t format, const uint8_t* s, uint8_t* d, uint32_t pitch)
{
  switch (format) {
    case TEXFMT_DXT2: case TEXFMT_DXT3:
      Dxt_DecodeColorBlock(s + 8, d, pitch);
      Dxt_DecodeExplicitAlpha(d + 3, s, pitch);
      break;
    case TEXFMT_DXT4: case TEXFMT_DXT5:
      Dxt_DecodeColorBlock(s + 8, d, pitch);
      Dxt_DecodeInterpolatedAlpha(d + 3, pitch, s);
      break;
    // Two independent channels: the first 8 bytes become red, the next 8 green. Blue stays 0 and
    // alpha 255 from the fill.
    case TEXFMT_DXN:
      Fill(d, pitch, 0xFF000000u);
      Dxt_DecodeInterpolatedAlpha(d + 2, pitch, s);
      Dxt_DecodeInterpolatedAlpha(d + 1, pitch, s + 8);
      break;
    case TEXFMT_CTX1:
      Dxt_DecodeCtx1Block(s, d, pitch);
      break;
    case TEXFMT_DX3A:
      Fill(d, pitch, 0xFFFFFFFFu);
      Dxt_DecodeExplicitAlpha(d + 3, s, pitch);
      break;
    case TEXFMT_DX5A:
      Fill(d, pitch, 0xFFFFFFFFu);
      Dxt_DecodeInterpolatedAlpha(d + 3, pitch, s);
      break;
    case TEXFMT_DX3L:
      Fill(d, pitch, 0xFF000000u);
      Dxt_DecodeExplicitAlpha(d + 2, s, pitch);
      SpreadRed(d, pitch);
      break;
    case TEXFMT_DX5L:
      Fill(d, pitch, 0xFF000000u);
      Dxt_DecodeInterpolatedAlpha(d + 2, pitch, s);
      SpreadRed(d, pitch);
      break;
    default:
      Dxt_DecodeColorBlock(s, d, pitch);
      break;
  }
}

}  // namespace

// Bits per texel times 16 texels over 8 bits a byte is a factor of 2, so 4 bits give 8 bytes and 8
// bits give 16.
uint32_t Dxt_GetBlockBytes(uint32_t format)
{
  // DX5L is stored at its table size (16 bytes a block); its luminance is the first 8.
  return Format_IsBlockCompressed(format) ? Format_GetBits(format) * 2 : 8;
}

uint32_t Dxt_ExpandColor565(uint32_t c)
{
  return 0xFF000000u | static_cast<uint32_t>(kEndpoints.five[(c >> 11) & 31]) << 16 |
         static_cast<uint32_t>(kEndpoints.six[(c >> 5) & 63]) << 8 | kEndpoints.five[c & 31];
}

// The order of the two raw 565 endpoints selects the mode. With raw0 above raw1 the palette has
// two blends at one and two thirds; otherwise, equality included, it has one midpoint and a
// transparent black entry for index 3.
void Dxt_DecodeColorBlock(const uint8_t* block, uint8_t* dest, uint32_t pitch)
{
  const uint32_t raw0 = Read16(block), raw1 = Read16(block + 2);
  uint32_t colour[4];
  colour[0] = Dxt_ExpandColor565(raw0);
  colour[1] = Dxt_ExpandColor565(raw1);
  if (raw0 > raw1) {
    colour[2] = Mix4(colour[0], colour[1]);
    colour[3] = Mix4(colour[1], colour[0]);
  } else {
    uint32_t mid = 0xFF000000u;
    // Averages blue, green and red with halves rounded up, so 0 and 255 give 128. Shift 24 is left
    // out because alpha is already set in mid.
    for (int shift = 0; shift <= 16; shift += 8)
      mid |= ((((colour[0] >> shift) & 0xFF) + ((colour[1] >> shift) & 0xFF) + 1) >> 1) << shift;
    colour[2] = mid;
    colour[3] = 0;
  }
  // Two bits per texel, lowest bits first and one byte per row: row 1, column 2 sits in bits 12
  // and 13.
  const uint32_t indices = Read32(block + 4);
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) Put(dest, pitch, r, c, colour[(indices >> (8 * r + 2 * c)) & 3]);
}

// Two-channel block with 8-bit endpoints: the second byte of each pair goes to red and the first
// to green. Unlike the colour block there is no mode choice, so indices 2 and 3 are blends
// whatever the endpoint order.
void Dxt_DecodeCtx1Block(const uint8_t* block, uint8_t* dest, uint32_t pitch)
{
  uint32_t x[4], y[4];
  x[0] = block[1];
  y[0] = block[0];
  x[1] = block[3];
  y[1] = block[2];
  x[2] = Third(x[0], x[1]);
  y[2] = Third(y[0], y[1]);
  x[3] = Third(x[1], x[0]);
  y[3] = Third(y[1], y[0]);
  const uint32_t indices = Read32(block + 4);
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) {
      const uint32_t i = (indices >> (8 * r + 2 * c)) & 3;
      Put(dest, pitch, r, c, 0xFF000000u | x[i] << 16 | y[i] << 8);
    }
}

void Dxt_DecodeExplicitAlpha(uint8_t* destByte, const uint8_t* block, uint32_t pitch)
{
  uint64_t bits = 0;
  // Gathers the bytes from last to first so that block[0] ends in the lowest bits, where the texel
  // of row 0, column 0 is read.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | block[i];
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) {
      const uint32_t v = (bits >> (16 * r + 4 * c)) & 15;
      // Repeating the nibble equals v x 17, which maps 0 to 0, 8 to 136 and 15 to exactly 255.
      destByte[r * pitch + c * 4] = static_cast<uint8_t>(v << 4 | v);
    }
}

// The endpoint order selects the palette: a0 above a1 gives six blends in sevenths, otherwise four
// in fifths plus fixed 0 and 255. The factors are 65536 / 7 and 65536 / 5 rounded down, and the
// addends are 3 and 2 times them for rounding. With a0 = 255 and a1 = 0, v[3] is (1275 x 9362 +
// 28086) >> 16 = 182.
void Dxt_DecodeInterpolatedAlpha(uint8_t* destByte, uint32_t pitch, const uint8_t* block)
{
  const uint32_t a0 = block[0], a1 = block[1];
  uint32_t v[8];
  v[0] = a0;
  v[1] = a1;
  if (a0 > a1) {
    for (uint32_t i = 1; i <= 6; ++i) v[i + 1] = ((a0 * (7 - i) + a1 * i) * 9362 + 28086) >> 16;
  } else {
    for (uint32_t i = 1; i <= 4; ++i) v[i + 1] = ((a0 * (5 - i) + a1 * i) * 13107 + 26214) >> 16;
    v[6] = 0;
    v[7] = 255;
  }
  // The 48 index bits are split into two halves of 24 bits, eight texels each, so no 3-bit index
  // straddles them. Texel 9 reads bits 3 to 5 of high and lands in row 2, column 1.
  const uint32_t low = block[2] | block[3] << 8 | block[4] << 16;
  const uint32_t high = block[5] | block[6] << 8 | block[7] << 16;
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t index = ((k < 8 ? low : high) >> (3 * (k & 7))) & 7;
    destByte[(k >> 2) * pitch + (k & 3) * 4] = static_cast<uint8_t>(v[index]);
  }
}

const uint8_t* Dxt_DecodeBlocks(uint32_t format, uint32_t destPitch, const uint8_t* source,
                                uint8_t* dest, int32_t n)
{
  const uint32_t bytes = Dxt_GetBlockBytes(format);
  for (int32_t i = 0; i < n; ++i) {
    DecodeOne(format, source, dest + i * 16, destPitch);
    source += bytes;
  }
  return source;
}

const uint8_t* Dxt_DecodeBlocksToFloat(int32_t n, uint32_t format, const uint8_t* source,
                                       float* dest, uint32_t destPitch)
{
  uint8_t block[64];
  for (int32_t i = 0; i < n; ++i) {
    source = Dxt_DecodeBlocks(format, 16, source, block, 1);
    for (uint32_t r = 0; r < 4; ++r) {
      // destPitch counts bytes, so the row is found on a byte pointer before stepping i x 16
      // floats, four pixels of four floats. The channels below swap from the B, G, R, A bytes to
      // R, G, B, A floats.
      float* row = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(dest) + r * destPitch) + i * 16;
      for (uint32_t c = 0; c < 4; ++c) {
        const uint8_t* p = block + r * 16 + c * 4;
        row[c * 4 + 0] = p[2] * 0.003921569f;
        row[c * 4 + 1] = p[1] * 0.003921569f;
        row[c * 4 + 2] = p[0] * 0.003921569f;
        row[c * 4 + 3] = p[3] * 0.003921569f;
      }
    }
  }
  return source;
}

uint32_t Texture_ReadCompressedTexel(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                     uint32_t x, uint32_t y, uint32_t z)
{
  // The address is asked for in blocks, not texels. Texel (6, 5) lies in block (1, 1) at pixel (2,
  // 1), byte 24 of the decoded block. A null address yields 0, the same value as a transparent
  // black texel.
  const uint8_t* block = Texture_GetTexelAddress(t, face, level, x >> 2, y >> 2, z, nullptr, nullptr, nullptr);
  if (block == nullptr) return 0;
  uint8_t pixels[64];
  Dxt_DecodeBlocks(t->format, 16, block, pixels, 1);
  uint32_t argb;
  std::memcpy(&argb, pixels + (y & 3) * 16 + (x & 3) * 4, 4);
  return argb;
}

namespace {

// One reader for both pixel sizes (4 bytes A8R8G8B8, 16 bytes four floats).
int32_t ReadRect(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                 uint32_t z, uint32_t width, uint32_t height, uint32_t depth, uint8_t* dest,
                 uint32_t destPitch, uint32_t destSlicePitch, uint32_t pixelBytes)
{
  // Needed before the bounds below: with x = 0 and width = 0, x + width - 1 would wrap around and
  // give an enormous last block. The function returns 1 on every path, so the result does not tell
  // whether pixels were written.
  if (width == 0 || height == 0) return 1;
  const uint32_t format = t->format;
  const uint32_t bx0 = x >> 2, bx1 = (x + width - 1) >> 2;
  const uint32_t by0 = y >> 2, by1 = (y + height - 1) >> 2;
  // Large enough for one block at the bigger pixel size, 16 bytes.
  alignas(16) uint8_t edge[4 * 4 * 16];
  auto decode = [&](const uint8_t* src, uint8_t* out, uint32_t pitch, int32_t n) {
    if (pixelBytes == 4)
      Dxt_DecodeBlocks(format, pitch, src, out, n);
    else
      Dxt_DecodeBlocksToFloat(n, format, src, reinterpret_cast<float*>(out), pitch);
  };
  for (uint32_t s = 0; s < depth; ++s) {
    uint8_t* slice = dest + s * destSlicePitch;
    for (uint32_t by = by0; by <= by1; ++by) {
      const uint8_t* row = Texture_GetTexelAddress(t, face, level, 0, by, z + s, nullptr, nullptr, nullptr);
      if (row == nullptr) return 1;
      // Rows r0 to r1 - 1 of this block belong to the rectangle. For y = 2 and height = 5, block
      // row 0 gives 2 to 4 and block row 1 gives 0 to 3.
      const uint32_t top = by * 4, r0 = top < y ? y - top : 0;
      const uint32_t r1 = top + 4 > y + height ? y + height - top : 4;
      const bool fullRows = r0 == 0 && r1 == 4;
      for (uint32_t bx = bx0; bx <= bx1;) {
        const uint32_t left = bx * 4, c0 = left < x ? x - left : 0;
        const uint32_t c1 = left + 4 > x + width ? x + width - left : 4;
        const uint8_t* src = row + bx * Dxt_GetBlockBytes(format);
        uint8_t* out = slice + (top + r0 - y) * destPitch + (left + c0 - x) * pixelBytes;
        if (fullRows && c0 == 0 && c1 == 4) {
          // A run of fully covered blocks decodes straight into the destination.
          uint32_t n = 1;
          while (bx + n <= bx1 && (bx + n) * 4 + 4 <= x + width) ++n;
          decode(src, out, destPitch, static_cast<int32_t>(n));
          bx += n;
          continue;
        }
        // A decoder writes a full 4 x 4 block, which here would spill outside the rectangle, so
        // only the covered part is copied out of edge.
        decode(src, edge, 4 * pixelBytes, 1);
        for (uint32_t r = r0; r < r1; ++r)
          std::memcpy(out + (r - r0) * destPitch, edge + r * 4 * pixelBytes + c0 * pixelBytes, (c1 - c0) * pixelBytes);
        ++bx;
      }
    }
  }
  return 1;
}

}  // namespace

int32_t Texture_ReadCompressedRect(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                   uint32_t x, uint32_t y, uint32_t z, uint32_t width,
                                   uint32_t height, uint32_t depth, void* dest, uint32_t destPitch,
                                   uint32_t destSlicePitch, uint32_t, void*)
{
  return ReadRect(t, face, level, x, y, z, width, height, depth, static_cast<uint8_t*>(dest),
                  destPitch, destSlicePitch, 4);
}

int32_t Texture_ReadCompressedRectFloat(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                        uint32_t x, uint32_t y, uint32_t z, uint32_t width,
                                        uint32_t height, uint32_t depth, void* dest,
                                        uint32_t destPitch, uint32_t destSlicePitch, uint32_t,
                                        void*)
{
  return ReadRect(t, face, level, x, y, z, width, height, depth, static_cast<uint8_t*>(dest),
                  destPitch, destSlicePitch, 16);
}

void Mem_CopyRows(uint32_t rows, const void* source, void* dest, uint32_t destPitch,
                  uint32_t sourcePitch, uint32_t wordsPerRow)
{
  // memmove allows source and destination to overlap within a row. Rows go in ascending order, so
  // a source row that an earlier pass has overwritten is read in its new state.
  for (uint32_t r = 0; r < rows; ++r)
    std::memmove(static_cast<uint8_t*>(dest) + r * destPitch,
                 static_cast<const uint8_t*>(source) + r * sourcePitch, wordsPerRow * 4);
}

void Mem_CopyRows16(uint32_t rows, const void* source, void* dest, uint32_t destPitch,
                    uint32_t sourcePitch, uint32_t unitsPerRow)
{
  Mem_CopyRows(rows, source, dest, destPitch, sourcePitch, unitsPerRow * 4);
}
