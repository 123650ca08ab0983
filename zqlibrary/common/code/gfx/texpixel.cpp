/*
 * Moves texels between texture memory and callers' buffers, as raw blocks, 32-bit ARGB or four
 * floats, and fills or copies whole levels. Rectangles reach memory through RawBox and single
 * texels through TexelBlock, which also checks the range. Rectangles that need conversion are cut
 * by ForChunks into pieces that fit a scratch area, converted there and written back if changed.
 * Compressed formats are read through the decoder, while the converting writers leave them
 * untouched. Changes need an upload request afterwards; Texture_WriteBlocksRaw and
 * Texture_FillWithBlock leave that to their caller.
 */
#include "gfx/texpixel.h"

#include <cstring>

#include "core/color.h"
#include "core/memops.h"
#include "core/vecmat.h"
#include "gfx/elemformat.h"
#include "gfx/texdecode.h"
#include "gfx/texture.h"

namespace {

// One 255th, which brings a byte channel into 0 to 1.
constexpr float kByte = 0.003921569f;

uint32_t BlockBytes(const TEXTURE_RECORD* t) { return (Texture_GetBlockBits(t) + 7) / 8; }
bool IsBlock(const TEXTURE_RECORD* t) { return Format_IsBlockCompressed(t->format); }
bool IsIndex8(const TEXTURE_RECORD* t) { return t->format == TEXFMT_INDEX8; }
bool IsSrgbRecord(const TEXTURE_RECORD* t) { return (t->element.flags & ELEMENT_FLAG_SRGB) != 0; }
const ELEMENT_FORMAT* Argb(bool srgb) { return srgb ? &ELEMENT_FORMAT_ARGB32_SRGB : &ELEMENT_FORMAT_ARGB32; }

void RawBox(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
            uint32_t z, uint32_t w, uint32_t h, uint32_t d, uint8_t* buf, uint32_t rowPitch,
            uint32_t slicePitch, bool write)
{
  // Position and size count blocks across and down, and slices in depth; both buffer pitches are
  // bytes. There is no range check, so the caller keeps the box inside the level. A texture
  // without reachable memory, or an empty box, does nothing.
  uint8_t* level0 = Texture_GetLevelPointer(t, face, level);
  if (level0 == nullptr || w == 0 || h == 0 || d == 0) return;
  const uint32_t bb = BlockBytes(t);
  const uint32_t pitch = Texture_GetLevelPitch(t, level);
  const uint32_t slice = Texture_GetLevelSliceSize(t, level);
  uint8_t* tex = level0 + z * slice + y * pitch + x * bb;
  // Every address and count below is a multiple of what the routine copies in.
  const MEM_COPY_ROUTINE copy =
      Mem_PickCopyRoutine(reinterpret_cast<uintptr_t>(tex) | bb | reinterpret_cast<uintptr_t>(buf) |
                          pitch | rowPitch | slice | slicePitch);
  // Swaps source and target by direction, so the three copy shapes below serve reading and writing
  // alike. The buffer is only modified when write is false.
  auto move = [&](uint8_t* texture, uint8_t* buffer, uint32_t n) {
    if (write)
      copy(texture, buffer, n);
    else
      copy(buffer, texture, n);
  };
  // Full rows with equal pitches lie end to end on both sides, so they can go as one run. If the
  // slices match as well, the whole box is a single copy; otherwise there is one copy per slice.
  if (rowPitch == pitch && w == Texture_GetLevelBlocksWide(t, level)) {
    if (slicePitch == slice && h == Texture_GetLevelBlocksHigh(t, level)) {
      move(tex, buf, d * slice);
      return;
    }
    for (uint32_t s = 0; s < d; ++s) move(tex + s * slice, buf + s * slicePitch, h * pitch);
    return;
  }
  // A partial or differently pitched box goes row by row. Only w * bb bytes of a row are touched,
  // so bytes between the row's end and the next pitch step keep their contents.
  for (uint32_t s = 0; s < d; ++s)
    for (uint32_t r = 0; r < h; ++r)
      move(tex + s * slice + r * pitch, buf + s * slicePitch + r * rowPitch, w * bb);
}

// Whether (x, y, z) is a texel of that face and level: single-texel reads and writes outside
// the level would reach whatever lies next to its data.
bool TexelInside(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z, uint32_t face, uint32_t level)
{
  // Surfaces keep no texels in memory.
  const uint32_t kind = Texture_GetKind(t);
  if (kind == TEXTURE_KIND_RENDER_SURFACE || kind == TEXTURE_KIND_DEPTH_SURFACE) return false;
  // The coordinates are unsigned, so a negative position cast by a caller arrives as a huge number
  // and fails the upper limit; no lower test is needed.
  return level < Texture_GetLevels(t) && face < Texture_GetFaces(t) && x < Texture_GetLevelWidth(t, level) &&
         y < Texture_GetLevelHeight(t, level) && z < Texture_GetLevelDepth(t, level);
}

// Address of the block holding texel (x, y) and the texel's bit offset inside it; null outside
// the level.
uint8_t* TexelBlock(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z, uint32_t face,
                    uint32_t level, uint32_t* bitOffset)
{
  *bitOffset = 0;
  // The test has to come first, because Texture_GetTexelAddress computes an address for any
  // coordinates without checking them.
  if (!TexelInside(t, x, y, z, face, level)) return nullptr;
  // With pairs of 16-bit pixels, x = 5 lies in block 2 at bit offset (5 % 2) * 16 = 16. Only x
  // adds to the offset; a row inside a taller block does not.
  const uint32_t bw = Texture_GetBlockWidth(t);
  *bitOffset = (x % bw) * Texture_GetFormatBits(t);
  return Texture_GetTexelAddress(t, face, level, x / bw, y / Texture_GetBlockHeight(t), z, nullptr,
                                 nullptr, nullptr);
}

void StoreIndex(uint8_t* p, uint32_t bits, uint32_t value)
{
  // Writes one to four bytes by texel size, so of a texel wider than 32 bits only the first four
  // bytes change.
  if (bits <= 8) {
    *p = static_cast<uint8_t>(value);
  } else if (bits <= 16) {
    // Copied by memcpy since p may sit at an odd address.
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    // A three-byte texel takes three: a whole word would write into the next texel, or past the
    // end of the level for the last one.
    std::memcpy(p, &value, bits < 32 ? 3 : 4);
  }
}

// A caller's scratch aligned to 16, or the local area when there is none or it is too small.
struct Scratch {
  // The area pointer may refer to this array inside the object itself. The object must therefore
  // outlive each use of area, and a copy of it would still point into the first one.
  alignas(16) uint8_t local[TEXPIXEL_SCRATCH_SIZE];
  uint8_t* area;
  uint32_t size;
  Scratch(void* given, uint32_t givenSize, uint32_t minimum)
  {
    area = local;
    size = TEXPIXEL_SCRATCH_SIZE;
    if (given == nullptr) return;
    const uintptr_t a = reinterpret_cast<uintptr_t>(given);
    // Bytes up to the next multiple of 16: an address ending in 4 skips 12, and an aligned one
    // skips (16 - 0) % 16 = 0.
    const uint32_t skip = static_cast<uint32_t>((16 - a % 16) % 16);
    // What remains after the skip has to hold the minimum, or the caller's memory is ignored and
    // the local area stays in use.
    if (givenSize < skip + minimum) return;
    area = static_cast<uint8_t*>(given) + skip;
    size = givenSize - skip;
  }
};

// Chunk shape: `area / unit` wide and 4 high, narrower and taller for narrow rectangles.
void ChunkShape(uint32_t area, uint32_t unit, uint32_t width, uint32_t height, uint32_t* cw,
                uint32_t* ch)
{
  // The unit is the bytes that four rows of one texel need, so w * unit fits the area. Halving w
  // while doubling h keeps the texel count from growing. Area 1024 and unit 16 start at 64 by 4; a
  // rectangle 10 wide and 100 high goes through 32 by 8 and 16 by 16 to 8 by 32, where w no longer
  // exceeds the width.
  uint32_t w = area / unit, h = 4;
  if (w == 0) w = 1;
  while (width < w && h < height && w > 1) {
    w >>= 1;
    h <<= 1;
  }
  *cw = w;
  *ch = h;
}

// Texel chunks of a rectangle: fn(slice, x0, y0, cols, rows, raw, rawRowBytes, bitOffset) with
// the chunk's raw blocks in `raw` (read first when `read`).
template <typename Fn>
void ForChunks(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
               uint32_t z, uint32_t width, uint32_t height, uint32_t depth, uint8_t* raw,
               uint32_t rawSize, uint32_t unit, bool read, Fn fn)
{
  // x, width and the chunk columns are in pixels and are turned into blocks below, while y goes to
  // RawBox as a block row unchanged. That fits formats whose blocks are one pixel high; compressed
  // ones are turned away by the callers before they get here.
  const uint32_t bits = Texture_GetFormatBits(t);
  const uint32_t bw = Texture_GetBlockWidth(t);
  const uint32_t bb = BlockBytes(t);
  uint32_t cw, ch;
  ChunkShape(rawSize, unit, width, height, &cw, &ch);
  for (uint32_t s = 0; s < depth; ++s)
    for (uint32_t y0 = 0; y0 < height; y0 += ch) {
      // The last row and column of chunks are cut to what is left of the rectangle.
      const uint32_t rows = height - y0 < ch ? height - y0 : ch;
      for (uint32_t x0 = 0; x0 < width; x0 += cw) {
        const uint32_t cols = width - x0 < cw ? width - x0 : cw;
        const uint32_t tx = x + x0;
        // Counts the blocks the chunk touches, half-covered ones included. With pairs, tx = 3 and
        // cols = 4 give bx0 = 1 and nb = (3 + 4 + 1) / 2 - 1 = 3, that is pixels 2 to 7, and the
        // bit offset passed to fn skips pixel 2.
        const uint32_t bx0 = tx / bw, nb = (tx + cols + bw - 1) / bw - bx0;
        const uint32_t rowBytes = nb * bb;
        // Rows are packed tightly in raw, with rowBytes as their pitch. Without the read, raw
        // still holds leftovers, so fn must fill every block it wants written.
        if (read) RawBox(t, face, level, bx0, y + y0, z + s, nb, rows, 1, raw, rowBytes, rowBytes * rows, false);
        // fn answers true when raw holds new texels that should go back to the texture. Readers
        // answer false, and that is what keeps the const_cast below from changing a texture passed
        // as const.
        if (fn(s, x0, y0, cols, rows, raw, rowBytes, (tx % bw) * bits)) {
          RawBox(t, face, level, bx0, y + y0, z + s, nb, rows, 1, raw, rowBytes, rowBytes * rows, true);
          Texture_RequestUpload(const_cast<TEXTURE_RECORD*>(t));
        }
      }
    }
}

uint32_t TexelUnit(const TEXTURE_RECORD* t, uint32_t minimum)
{
  // Four rows of one texel, as ChunkShape starts at four rows, but no less than the minimum: a
  // 24-bit texel needs 3 * 4 = 12 and is given 16.
  const uint32_t texelBytes = (Texture_GetFormatBits(t) + 7) / 8;
  return texelBytes * 4 > minimum ? texelBytes * 4 : minimum;
}

}  // namespace

MEM_COPY_ROUTINE Mem_PickCopyRoutine(uintptr_t alignment)
{
  // The argument is the bitwise OR of addresses, pitches and sizes, so its low bits are clear only
  // if they are clear in all of them. 8 | 6 is 14, a multiple of 2 but not of 4, and selects half
  // words.
  if (alignment % 4 == 0) return Mem_CopyWords;
  if (alignment % 2 == 0) return Mem_CopyHalfWords;
  return Mem_Copy;
}

// ---- Raw blocks ----

void Texture_ReadBlocksRaw(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                           uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                           void* buffer, uint32_t bitOffset, uint32_t rowPitch, uint32_t slicePitch)
{
  // The bit offset moves the buffer by whole bytes, 16 by two; a remainder below 8 is dropped.
  // Position and size are in blocks, as in RawBox.
  RawBox(t, face, level, x, y, z, width, height, depth, static_cast<uint8_t*>(buffer) + bitOffset / 8,
         rowPitch, slicePitch, false);
}

void Texture_WriteBlocksRaw(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                            uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                            const void* buffer, uint32_t bitOffset, uint32_t rowPitch,
                            uint32_t slicePitch)
{
  // The const_cast only satisfies RawBox's shared signature: with write set, the buffer is the
  // source and is not modified. No upload is requested, so a caller that writes several boxes can
  // ask once.
  RawBox(t, face, level, x, y, z, width, height, depth,
         const_cast<uint8_t*>(static_cast<const uint8_t*>(buffer)) + bitOffset / 8, rowPitch,
         slicePitch, true);
}

void Texture_ReadRectRaw(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                         uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                         void* buffer, uint32_t bitOffset, uint32_t rowPitch, uint32_t slicePitch)
{
  // Passes the numbers on unchanged, so this rectangle too is measured in blocks rather than
  // pixels.
  Texture_ReadBlocksRaw(t, face, level, x, y, z, width, height, depth, buffer, bitOffset, rowPitch, slicePitch);
}

void Texture_WriteRectRaw(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                          uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const void* buffer, uint32_t bitOffset, uint32_t rowPitch,
                          uint32_t slicePitch)
{
  Texture_WriteBlocksRaw(t, face, level, x, y, z, width, height, depth, buffer, bitOffset, rowPitch, slicePitch);
  Texture_RequestUpload(t);
}

// ---- Single texels ----

uint32_t Texture_ReadTexel(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z,
                           uint32_t face, uint32_t level, int32_t srgb)
{
  // The decoder path bypasses TexelBlock and so needs its own range test. Outside the level both
  // paths answer 0.
  if (IsBlock(t)) return TexelInside(t, x, y, z, face, level) ? Texture_ReadCompressedTexel(t, face, level, x, y, z) : 0;
  uint32_t bit;
  const uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
  if (p == nullptr) return 0;
  // Conversion works on a zero-padded, aligned copy, so it cannot run past the last texel of the
  // texture's data.
  alignas(16) uint8_t local[16] = {};
  const uint32_t bb = BlockBytes(t);
  std::memcpy(local, p, bb <= 16 ? bb : 16);
  // A palette entry is returned as stored; srgb has no influence on indexed textures.
  if (IsIndex8(t)) return Texture_GetPaletteEntry(t, local[0]);
  // The conversion takes its fast path only when both sides share an encoding, so the flag holds
  // on the fast formats too.
  uint32_t out = 0;
  ElementFormat_Convert(&t->element, Argb(srgb != 0), 1, local, bit, Texture_GetFormatBits(t), &out, 0, 32);
  return out;
}

uint32_t Texture_ReadTexelRaw(const TEXTURE_RECORD* t, uint32_t x, uint32_t y, uint32_t z,
                              uint32_t face, uint32_t level)
{
  uint32_t bit;
  const uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
  if (p == nullptr) return 0;
  p += bit / 8;
  const uint32_t bits = Texture_GetFormatBits(t);
  // The mask keeps just the texel's bits: 4 bits give 0x0F and 8 bits give 0xFF.
  if (bits <= 8) return *p & ((1u << bits) - 1);
  if (bits <= 16) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  // A texel wider than 32 bits answers with its first four bytes.
  uint32_t v = 0;
  std::memcpy(&v, p, bits < 32 ? 3 : 4);  // a three-byte texel reads nothing of the next
  return v;
}

void Texture_ReadTexelFloat(const TEXTURE_RECORD* t, float* out, uint32_t x, uint32_t y,
                            uint32_t z, uint32_t face, uint32_t level)
{
  // Direct formats convert straight to float, so those with more than 8 bits per channel keep
  // their precision. Indexed and compressed ones go through 8-bit ARGB further down.
  if (!IsBlock(t) && !IsIndex8(t)) {
    uint32_t bit;
    const uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
    // Cleared before the pointer test, so a texel outside the level reads as four zeros, alpha
    // included.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (p == nullptr) return;
    alignas(16) uint8_t local[16] = {};
    const uint32_t bb = BlockBytes(t);
    std::memcpy(local, p, bb <= 16 ? bb : 16);
    ElementFormat_Convert(&t->element, &ELEMENT_FORMAT_FLOAT4, 1, local, bit, Texture_GetFormatBits(t), out, 0, 128);
    return;
  }
  const uint32_t c = Texture_ReadTexel(t, x, y, z, face, level, 0);
  // Red comes first and alpha last, although alpha is the top byte of the word: 0x80FF0000 becomes
  // 1, 0, 0 and about 0.502.
  out[0] = ((c >> 16) & 0xFF) * kByte;
  out[1] = ((c >> 8) & 0xFF) * kByte;
  out[2] = (c & 0xFF) * kByte;
  out[3] = (c >> 24) * kByte;
}

void Texture_WriteTexel(TEXTURE_RECORD* t, uint32_t colour, uint32_t x, uint32_t y, uint32_t z,
                        uint32_t face, uint32_t level, int32_t srgb)
{
  if (IsBlock(t)) return;
  uint32_t bit;
  uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
  if (p == nullptr) return;
  const uint32_t bb = BlockBytes(t);
  // Tested before the copy, because local holds 16 bytes and a larger block would overrun it.
  if (bb > 16) return;
  alignas(16) uint8_t local[16];
  // The old block is loaded first so that bits the conversion does not set, such as the other
  // pixel of a pair, survive the write-back.
  std::memcpy(local, p, bb);
  if (IsIndex8(t)) {
    // An indexed texture stores the nearest palette entry, so reading the texel back may give a
    // different colour.
    StoreIndex(local, Texture_GetFormatBits(t), Texture_FindPaletteIndex(t, colour));
  } else if (!ElementFormat_Convert(Argb(srgb != 0), &t->element, 1, &colour, 0, 32, local, bit,
                                    Texture_GetFormatBits(t))) {
    // A conversion that fails leaves the texture as it was and asks for no upload.
    return;
  }
  std::memcpy(p, local, bb);
  Texture_RequestUpload(t);
}

void Texture_WriteTexelRaw(TEXTURE_RECORD* t, uint32_t value, uint32_t x, uint32_t y, uint32_t z,
                           uint32_t face, uint32_t level)
{
  uint32_t bit;
  uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
  if (p == nullptr) return;
  // The value is stored without conversion; for an indexed texture it is the index itself.
  StoreIndex(p + bit / 8, Texture_GetFormatBits(t), value);
  Texture_RequestUpload(t);
}

void Texture_WriteTexelFloat(TEXTURE_RECORD* t, const float* c, uint32_t x, uint32_t y,
                             uint32_t z, uint32_t face, uint32_t level)
{
  if (IsBlock(t) || IsIndex8(t)) {
    // The float array keeps alpha last while the packing call takes it first, hence the order 3,
    // 0, 1, 2.
    Texture_WriteTexel(t, Color_PackRGBA(c[3], c[0], c[1], c[2]), x, y, z, face, level, 0);
    return;
  }
  uint32_t bit;
  uint8_t* p = TexelBlock(t, x, y, z, face, level, &bit);
  const uint32_t bb = BlockBytes(t);
  // Here too the size is checked before the block is copied into the 16-byte local.
  if (p == nullptr || bb > 16) return;
  alignas(16) uint8_t local[16];
  std::memcpy(local, p, bb);
  if (!ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &t->element, 1, c, 0, 128, local, bit, Texture_GetFormatBits(t)))
    return;
  std::memcpy(p, local, bb);
  Texture_RequestUpload(t);
}

// ---- Rectangles ----

int32_t Texture_ReadRect(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                         uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                         uint32_t* buffer, uint32_t rowPitch, uint32_t slicePitch, uint32_t,
                         uint32_t scratchSize, void* scratch)
{
  if (IsBlock(t))
    return Texture_ReadCompressedRect(t, face, level, x, y, z, width, height, depth, buffer,
                                      rowPitch, slicePitch, scratchSize, scratch);
  uint8_t* out = reinterpret_cast<uint8_t*>(buffer);
  const bool srgb = IsSrgbRecord(t);
  // The stored words already have the buffer's layout. They are copied in the record's own
  // encoding, which is also what the conversions below produce, as they pick their ARGB side by
  // the record's sRGB flag.
  if (t->format == TEXFMT_A8R8G8B8) {
    Texture_ReadBlocksRaw(t, face, level, x, y, z, width, height, depth, buffer, 0, rowPitch, slicePitch);
    return 1;
  }
  // Source and result both take four bytes per pixel, so the raw words go into the caller's buffer
  // and are converted in place, without scratch memory. The buffer must therefore be readable as
  // well as writable.
  if (Texture_GetFormatBits(t) == 32 && Texture_GetBlockWidth(t) == 1) {
    Texture_ReadBlocksRaw(t, face, level, x, y, z, width, height, depth, buffer, 0, rowPitch, slicePitch);
    for (uint32_t s = 0; s < depth; ++s)
      Convert_ToArgb32Rect(&t->element, width, height, out + s * slicePitch, rowPitch,
                           reinterpret_cast<uint32_t*>(out + s * slicePitch), rowPitch, srgb);
    return 1;
  }
  Scratch sc(scratch, scratchSize, 64);
  const uint32_t bits = Texture_GetFormatBits(t);
  ForChunks(t, face, level, x, y, z, width, height, depth, sc.area, sc.size, TexelUnit(t, 16), true,
            [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows, uint8_t* raw,
                uint32_t rowBytes, uint32_t bitOffset) {
              // The pitches are bytes, so the address is computed on a byte pointer, with four
              // bytes per ARGB pixel.
              uint8_t* dst = out + s * slicePitch + y0 * rowPitch + x0 * 4;
              if (IsIndex8(t))
                Palette_ExpandRect(rowBytes * 8, rows, t, raw, cols, reinterpret_cast<uint32_t*>(dst), rowPitch);
              else
                ElementFormat_ConvertRect(&t->element, Argb(srgb), cols, rows, raw, bitOffset, bits,
                                          rowBytes, dst, 0, 32, rowPitch);
              // Nothing to store: raw was only a source.
              return false;
            });
  return 1;
}

int32_t Texture_WriteRect(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                          uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t depth,
                          const uint32_t* buffer, uint32_t rowPitch, uint32_t slicePitch, uint32_t,
                          uint32_t scratchSize, void* scratch)
{
  // Compressed textures are left unchanged and the answer is still 1, so the result does not tell
  // whether pixels were written.
  if (IsBlock(t)) return 1;
  if (t->format == TEXFMT_A8R8G8B8) {
    Texture_WriteRectRaw(t, face, level, x, y, z, width, height, depth, buffer, 0, rowPitch, slicePitch);
    return 1;
  }
  const uint8_t* in = reinterpret_cast<const uint8_t*>(buffer);
  // The buffer is taken to be in the record's own encoding, the mirror of Texture_ReadRect, so
  // reading and writing back involves no gamma change.
  const bool srgb = IsSrgbRecord(t);
  const uint32_t bits = Texture_GetFormatBits(t);
  Scratch sc(scratch, scratchSize, 64);
  // Pairs of packed YUV pixels are read first so a half-covered pair keeps its other pixel.
  ForChunks(t, face, level, x, y, z, width, height, depth, sc.area, sc.size, TexelUnit(t, 16),
            Format_IsPackedYuv(t->format),
            [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows, uint8_t* raw,
                uint32_t rowBytes, uint32_t bitOffset) {
              const uint8_t* src = in + s * slicePitch + y0 * rowPitch + x0 * 4;
              if (IsIndex8(t))
                Palette_MatchRect(rowBytes * 8, rows, t, raw, cols, reinterpret_cast<const uint32_t*>(src), rowPitch);
              else if (!ElementFormat_ConvertRect(Argb(srgb), &t->element, cols, rows, src, 0, 32,
                                                  rowPitch, raw, bitOffset, bits, rowBytes))
                return false;
              // Sends the chunk back to the texture. The false above, for a conversion that
              // failed, drops that chunk alone and lets the following ones go on.
              return true;
            });
  return 1;
}

int32_t Texture_ReadRectFloat(const TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                              uint32_t y, uint32_t z, uint32_t width, uint32_t height,
                              uint32_t depth, float* buffer, uint32_t rowPitch,
                              uint32_t slicePitch, uint32_t, uint32_t scratchSize, void* scratch)
{
  if (IsBlock(t))
    return Texture_ReadCompressedRectFloat(t, face, level, x, y, z, width, height, depth, buffer,
                                           rowPitch, slicePitch, scratchSize, scratch);
  uint8_t* out = reinterpret_cast<uint8_t*>(buffer);
  const uint32_t bits = Texture_GetFormatBits(t);
  Scratch sc(scratch, scratchSize, 256);
  // A float pixel takes 16 bytes and four rows of it 64, which is the smallest unit used here; the
  // ARGB version uses 16 for the same reason.
  ForChunks(t, face, level, x, y, z, width, height, depth, sc.area, sc.size, TexelUnit(t, 64), true,
            [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows, uint8_t* raw,
                uint32_t rowBytes, uint32_t bitOffset) {
              // Sixteen bytes per pixel in the caller's buffer, where the ARGB version steps by
              // four.
              uint8_t* dst = out + s * slicePitch + y0 * rowPitch + x0 * 16;
              if (IsIndex8(t))
                Palette_ExpandRectFloat(rowBytes * 8, rows, t, raw, cols, reinterpret_cast<float*>(dst), rowPitch);
              else
                ElementFormat_ConvertRect(&t->element, &ELEMENT_FORMAT_FLOAT4, cols, rows, raw,
                                          bitOffset, bits, rowBytes, dst, 0, 128, rowPitch);
              return false;
            });
  return 1;
}

int32_t Texture_WriteRectFloat(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint32_t x,
                               uint32_t y, uint32_t z, uint32_t width, uint32_t height,
                               uint32_t depth, const float* buffer, uint32_t rowPitch,
                               uint32_t slicePitch, uint32_t, uint32_t scratchSize, void* scratch)
{
  if (IsBlock(t)) return 1;
  const uint8_t* in = reinterpret_cast<const uint8_t*>(buffer);
  const uint32_t bits = Texture_GetFormatBits(t);
  Scratch sc(scratch, scratchSize, 256);
  ForChunks(t, face, level, x, y, z, width, height, depth, sc.area, sc.size, TexelUnit(t, 64),
            Format_IsPackedYuv(t->format),
            [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows, uint8_t* raw,
                uint32_t rowBytes, uint32_t bitOffset) {
              // The caller's floats are read in place; only the texture's side of the conversion
              // uses scratch memory.
              const uint8_t* src = in + s * slicePitch + y0 * rowPitch + x0 * 16;
              if (IsIndex8(t))
                Palette_MatchRectFloat(rowBytes * 8, rows, t, raw, cols, reinterpret_cast<const float*>(src), rowPitch);
              else if (!ElementFormat_ConvertRect(&ELEMENT_FORMAT_FLOAT4, &t->element, cols, rows, src,
                                                  0, 128, rowPitch, raw, bitOffset, bits, rowBytes))
                return false;
              return true;
            });
  return 1;
}

// ---- Palette conversions ----

uint32_t Palette_ColorToIndex(const float* c, const TEXTURE_RECORD* t)
{
  // The colour is reduced to 8 bits per channel before the search, so floats that pack to the same
  // word get the same index.
  return Texture_FindPaletteIndex(t, Color_PackRGBA(c[3], c[0], c[1], c[2]));
}

void Palette_IndexToFloat(const TEXTURE_RECORD* t, uint32_t index, float* out)
{
  // An index beyond the palette, or a texture without one, reads as entry 0x00000000 and gives
  // four zeros.
  const uint32_t e = Texture_GetPaletteEntry(t, index);
  out[0] = ((e >> 16) & 0xFF) * kByte;
  out[1] = ((e >> 8) & 0xFF) * kByte;
  out[2] = (e & 0xFF) * kByte;
  out[3] = (e >> 24) * kByte;
}

void Palette_ExpandRect(uint32_t sourceBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                        const uint8_t* source, uint32_t columns, uint32_t* dest, uint32_t destPitch)
{
  for (uint32_t r = 0; r < rows; ++r) {
    uint8_t* row = reinterpret_cast<uint8_t*>(dest) + r * destPitch;
    for (uint32_t c = 0; c < columns; ++c) {
      // The source pitch arrives in bits and the destination pitch in bytes, hence the division by
      // 8 on one side only. An index takes one byte.
      const uint32_t e = Texture_GetPaletteEntry(t, source[r * (sourceBitsPerRow / 8) + c]);
      // memcpy allows destination rows that do not start on a word boundary.
      std::memcpy(row + c * 4, &e, 4);
    }
  }
}

void Palette_ExpandRectFloat(uint32_t sourceBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                             const uint8_t* source, uint32_t columns, float* dest,
                             uint32_t destPitch)
{
  for (uint32_t r = 0; r < rows; ++r) {
    // Rows are addressed as floats directly, so dest and destPitch have to keep them aligned for
    // float.
    float* row = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(dest) + r * destPitch);
    for (uint32_t c = 0; c < columns; ++c)
      Palette_IndexToFloat(t, source[r * (sourceBitsPerRow / 8) + c], row + c * 4);
  }
}

void Palette_MatchRect(uint32_t destBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                       uint8_t* dest, uint32_t columns, const uint32_t* source, uint32_t sourcePitch)
{
  for (uint32_t r = 0; r < rows; ++r) {
    const uint8_t* row = reinterpret_cast<const uint8_t*>(source) + r * sourcePitch;
    for (uint32_t c = 0; c < columns; ++c) {
      uint32_t colour;
      std::memcpy(&colour, row + c * 4, 4);
      // Each pixel searches the whole palette: a 64 by 64 rectangle with 256 entries makes 4096 *
      // 256 = 1,048,576 comparisons. The index is below 256, so the cast to a byte loses nothing.
      dest[r * (destBitsPerRow / 8) + c] = static_cast<uint8_t>(Texture_FindPaletteIndex(t, colour));
    }
  }
}

void Palette_MatchRectFloat(uint32_t destBitsPerRow, uint32_t rows, const TEXTURE_RECORD* t,
                            uint8_t* dest, uint32_t columns, const float* source,
                            uint32_t sourcePitch)
{
  for (uint32_t r = 0; r < rows; ++r) {
    const float* row = reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(source) + r * sourcePitch);
    for (uint32_t c = 0; c < columns; ++c)
      dest[r * (destBitsPerRow / 8) + c] = static_cast<uint8_t>(Palette_ColorToIndex(row + c * 4, t));
  }
}

// ---- Whole textures ----

void Texture_FillWithBlock(TEXTURE_RECORD* t, const void* pattern)
{
  uint8_t* data = Texture_GetPixelData(t);
  // The size covers all faces and levels, so the pattern spreads over the whole texture and not
  // just its top level. For surfaces it is 0 and the fill ends here.
  const uint32_t bytes = Texture_GetDataSize(t);
  if (data == nullptr || bytes == 0) return;
  const uint32_t b = Texture_GetBlockBits(t);
  uint8_t block[16];
  const uint32_t bb = (b + 7) / 8;
  if (bb > 16) return;
  std::memcpy(block, pattern, bb);  // the pattern may be the data's own first block
  // Texels of a byte or less are spread to a full byte so a plain byte fill will do: a 4-bit 5
  // becomes 5 * 17 = 85, or 0x55, with the value in both halves.
  if (b <= 8) {
    uint8_t v = block[0];
    if (b == 1) v = (v & 1) ? 255 : 0;
    if (b == 4) v = static_cast<uint8_t>((v & 15) * 17);
    Mem_Set(data, v, bytes);
    return;
  }
  uint32_t w[4];
  std::memcpy(w, block, sizeof(w));
  if (b == 64) {
    Mem_FillPairs(data, bytes, w[0], w[1]);
    return;
  }
  if (b == 16 || b == 32 || b == 128) {
    // The condition stops before a block that would cross the end of the data.
    for (uint32_t i = 0; i + bb <= bytes; i += bb) std::memcpy(data + i, block, bb);
    return;
  }
  // Blocks of 24, 48 or 96 bits repeat their own bytes, never a wider word that would take in
  // the next texel's old contents.
  for (uint32_t i = 0; i + bb <= bytes; i += bb) std::memcpy(data + i, block, bb);
}

void Texture_Fill(TEXTURE_RECORD* t, const void* pattern)
{
  Texture_RequestUpload(t);
  Texture_FillWithBlock(t, pattern);
}

void Texture_FillArgb(TEXTURE_RECORD* t, uint32_t colour, int32_t srgb)
{
  // Every texel of the first block, so a pixel pair repeats two written pixels.
  for (uint32_t x = 0; x < Texture_GetBlockWidth(t) && !IsBlock(t); ++x)
    Texture_WriteTexel(t, colour, x, 0, 0, 0, 0, srgb);
  Texture_RequestUpload(t);
  // The first block, just written in the texture's own format, serves as the pattern for the rest.
  // That spares a conversion per texel. Shared data has no pointer here and is skipped.
  if (Texture_GetPixelData(t)) Texture_FillWithBlock(t, Texture_GetPixelData(t));
}

void Texture_FillFloat(TEXTURE_RECORD* t, const float* colour)
{
  // Writes both pixels of a packed pair, as a single one would leave the old second pixel in the
  // pattern.
  for (uint32_t x = 0; x < Texture_GetBlockWidth(t) && !IsBlock(t); ++x)
    Texture_WriteTexelFloat(t, colour, x, 0, 0, 0, 0);
  Texture_RequestUpload(t);
  if (Texture_GetPixelData(t)) Texture_FillWithBlock(t, Texture_GetPixelData(t));
}

void Texture_FillRaw(TEXTURE_RECORD* t, uint32_t value)
{
  // The value goes into the first texel without conversion and is then repeated from there.
  Texture_WriteTexelRaw(t, value, 0, 0, 0, 0, 0);
  Texture_RequestUpload(t);
  if (Texture_GetPixelData(t)) Texture_FillWithBlock(t, Texture_GetPixelData(t));
}

int32_t Texture_CopyLevelData(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel,
                              const TEXTURE_RECORD* src, uint32_t srcFace, uint32_t srcLevel)
{
  // Sizes are compared in pixels and formats are not compared at all. The byte count further down
  // comes from dst, so the caller has to pass two records of the same format.
  if (Texture_GetLevelWidth(dst, dstLevel) != Texture_GetLevelWidth(src, srcLevel) ||
      Texture_GetLevelHeight(dst, dstLevel) != Texture_GetLevelHeight(src, srcLevel) ||
      Texture_GetLevelDepth(dst, dstLevel) != Texture_GetLevelDepth(src, srcLevel))
    return 0;
  uint8_t* to = Texture_GetLevelPointer(dst, dstFace, dstLevel);
  const uint8_t* from = Texture_GetLevelPointer(src, srcFace, srcLevel);
  if (to == nullptr || from == nullptr) return 0;
  Mem_Copy(to, from, Texture_GetLevelBytes(dst, dstLevel));
  Texture_RequestUpload(dst);
  return 1;
}

int32_t Texture_CopyRectRaw(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel, uint32_t dx,
                            uint32_t dy, uint32_t dz, const TEXTURE_RECORD* src, uint32_t srcFace,
                            uint32_t srcLevel, uint32_t sx, uint32_t sy, uint32_t sz,
                            uint32_t width, uint32_t height, uint32_t depth, uint32_t scratchSize,
                            void* scratch)
{
  Scratch sc(scratch, scratchSize, 256);
  // Position and size count blocks, and the block size is taken from src for both sides. Both
  // textures therefore need blocks of equal size; nothing is converted.
  const uint32_t bb = BlockBytes(src);
  uint32_t cw, ch;
  // The unit is four rows of one block, at least 16 bytes. An 8-byte block makes it 32, so a
  // 1024-byte area starts with chunks 32 blocks wide and 4 high.
  ChunkShape(sc.size, 4 * (bb > 4 ? bb : 4), width, height, &cw, &ch);
  for (uint32_t s = 0; s < depth; ++s)
    for (uint32_t y0 = 0; y0 < height; y0 += ch) {
      const uint32_t rows = height - y0 < ch ? height - y0 : ch;
      for (uint32_t x0 = 0; x0 < width; x0 += cw) {
        const uint32_t cols = width - x0 < cw ? width - x0 : cw;
        // Read and write use the same tight pitch, cols * bb, so the narrower last chunk of a row
        // is packed and unpacked alike.
        Texture_ReadBlocksRaw(src, srcFace, srcLevel, sx + x0, sy + y0, sz + s, cols, rows, 1, sc.area, 0, cols * bb, cols * bb * rows);
        Texture_WriteBlocksRaw(dst, dstFace, dstLevel, dx + x0, dy + y0, dz + s, cols, rows, 1, sc.area, 0, cols * bb, cols * bb * rows);
        Texture_RequestUpload(dst);
      }
    }
  return 1;
}
