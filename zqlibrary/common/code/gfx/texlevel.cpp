// Size arithmetic of texture levels, faces and texel addresses.
#include "gfx/texture.h"

namespace {

uint32_t BitCount(uint32_t v)  // number of bits of v (0 for 0)
{
  uint32_t n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}

// Turns a division by the block size into a shift. Block sizes are 4, 2 or 1, so everything except
// 4 and 2 shifts by 0.
uint32_t Log2Block(uint32_t b) { return b == 4 ? 2 : b == 2 ? 1 : 0; }

// An alignment of 0 or 1 leaves v as it is. The division form also works for alignments that are
// not powers of two: RoundUp(10, 6) is 15 / 6 * 6 = 12.
uint32_t RoundUp(uint32_t v, uint32_t alignment)
{
  return alignment > 1 ? (v + alignment - 1) / alignment * alignment : v;
}

}  // namespace

const ELEMENT_FORMAT* Texture_GetElementFormat(const TEXTURE_RECORD* t) { return &t->element; }

void Texture_CopyElementFormat(const TEXTURE_RECORD* t, ELEMENT_FORMAT* out) { *out = t->element; }

// Counts the halvings down to one texel, taking a size between powers of two as the next power up:
// 256 gives BitCount(255) + 1 = 9, and 5 gives BitCount(4) + 1 = 4, the same as 8. Sizes 0 and 1
// both give one level.
uint32_t Texture_GetWidthLevels(uint32_t v) { return v <= 1 ? 1 : BitCount(v - 1) + 1; }
uint32_t Texture_GetHeightLevels(uint32_t v) { return Texture_GetWidthLevels(v); }
uint32_t Texture_GetDepthLevels(uint32_t v) { return Texture_GetWidthLevels(v); }

uint32_t Texture_GetBlockWidth(const TEXTURE_RECORD* t) { return Format_GetBlockWidth(t->format); }
uint32_t Texture_GetBlockHeight(const TEXTURE_RECORD* t) { return Format_GetBlockHeight(t->format); }
uint32_t Texture_GetFormatBits(const TEXTURE_RECORD* t) { return Format_GetBits(t->format); }

uint32_t Texture_GetBlockBits(const TEXTURE_RECORD* t)
{
  // The format's bits are per pixel, so 4 bits in a 4 by 4 block make 64 bits.
  return Texture_GetBlockWidth(t) * Texture_GetFormatBits(t) * Texture_GetBlockHeight(t);
}

uint32_t Texture_GetLevelWidth(const TEXTURE_RECORD* t, uint32_t level)
{
  // The limit keeps the shift count below the width of the type. From level 16 on the size is
  // taken as 0, which the next line raises to 1.
  const uint32_t v = level < 16 ? t->width >> level : 0;
  return v ? v : 1;
}

uint32_t Texture_GetLevelHeight(const TEXTURE_RECORD* t, uint32_t level)
{
  const uint32_t v = level < 16 ? t->height >> level : 0;
  return v ? v : 1;
}

uint32_t Texture_GetLevelDepth(const TEXTURE_RECORD* t, uint32_t level)
{
  const uint32_t v = level < 8 ? t->depth >> level : 0;
  return v ? v : 1;
}

uint32_t Texture_GetLevelBlocksWide(const TEXTURE_RECORD* t, uint32_t level)
{
  const uint32_t bw = Texture_GetBlockWidth(t);
  const uint32_t w = level < 16 ? t->width >> level : 0;
  // Part of a block still takes a whole one: a width of 10 with 4-pixel blocks gives (10 + 3) >> 2
  // = 3. A width shifted down to 0 gives 0 here and is raised to one block.
  const uint32_t n = (w + bw - 1) >> Log2Block(bw);
  return n ? n : 1;
}

uint32_t Texture_GetLevelBlocksHigh(const TEXTURE_RECORD* t, uint32_t level)
{
  const uint32_t bh = Texture_GetBlockHeight(t);
  const uint32_t h = level < 16 ? t->height >> level : 0;
  const uint32_t n = (h + bh - 1) >> Log2Block(bh);
  return n ? n : 1;
}

uint32_t Texture_GetLevelPitch(const TEXTURE_RECORD* t, uint32_t level)
{
  // Bytes in one row of blocks, not of pixels. Three 64-bit blocks make 192 bits, so 24 bytes; the
  // 7 rounds a row that ends inside a byte up to a whole one.
  return (Texture_GetBlockBits(t) * Texture_GetLevelBlocksWide(t, level) + 7) / 8;
}

uint32_t Texture_GetLevelSliceSize(const TEXTURE_RECORD* t, uint32_t level)
{
  return Texture_GetLevelPitch(t, level) * Texture_GetLevelBlocksHigh(t, level);
}

uint32_t Texture_GetLevelBytes(const TEXTURE_RECORD* t, uint32_t level)
{
  return Texture_GetLevelSliceSize(t, level) * Texture_GetLevelDepth(t, level);
}

uint32_t Texture_GetLevelOffset(uint32_t alignment, const TEXTURE_RECORD* t, uint32_t face,
                                uint32_t level, uint32_t faceAlignment, uint32_t levels)
{
  uint32_t faceSize = 0;
  // Sizes one whole face first, since a face is stored with all its levels before the next face
  // begins. For a 4 by 4 texture of 32-bit texels, three levels and no alignment, that is 64 + 16
  // + 4 = 84 bytes.
  for (uint32_t l = 0; l < levels; ++l) faceSize = RoundUp(faceSize, alignment) + Texture_GetLevelBytes(t, l);
  faceSize = RoundUp(faceSize, faceAlignment);
  uint32_t offset = face * faceSize;
  // Walks over the levels before the wanted one. With the 84-byte face above, face 1 level 1 lies
  // at 84 + 64 = 148. Rounding applies to the whole offset, not to the distance from the face's
  // start.
  for (uint32_t l = 0; l < level; ++l) offset = RoundUp(offset, alignment) + Texture_GetLevelBytes(t, l);
  return RoundUp(offset, alignment);
}

uint32_t Texture_GetFaceLevelOffset(const TEXTURE_RECORD* t, uint32_t face, uint32_t level)
{
  // Texture memory is packed: both alignments are 1, so levels and faces follow each other without
  // gaps.
  return Texture_GetLevelOffset(1, t, face, level, 1, Texture_GetLevels(t));
}

uint32_t Texture_GetDataSize(const TEXTURE_RECORD* t)
{
  const uint32_t kind = Texture_GetKind(t);
  if (kind == TEXTURE_KIND_RENDER_SURFACE || kind == TEXTURE_KIND_DEPTH_SURFACE) return 0;
  // The start of the face after the last one is the end of the data, hence the total size.
  return Texture_GetFaceLevelOffset(t, Texture_GetFaces(t), 0);
}

uint32_t Texture_GetLevelSize(const TEXTURE_RECORD* t, uint32_t level)
{
  const uint32_t levels = Texture_GetLevels(t);
  const uint32_t start = Texture_GetFaceLevelOffset(t, 0, level);
  if (level + 1 < levels) return Texture_GetFaceLevelOffset(t, 0, level + 1) - start;
  // The last level ends where face 1 starts, not at the end of the data (a cube's other faces).
  return Texture_GetFaceLevelOffset(t, 1, 0) - start;
}

uint8_t* Texture_GetLevelPointer(const TEXTURE_RECORD* t, uint32_t face, uint32_t level)
{
  // Callers must test for null. Face and level are not checked here, so they have to be in range
  // already.
  if (t->pixels == nullptr || (t->flags & TEXFLAG_SHARED_DATA)) return nullptr;
  return t->pixels + Texture_GetFaceLevelOffset(t, face, level);
}

uint8_t* Texture_GetTexelAddress(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                 uint32_t x, uint32_t y, uint32_t z, uint32_t* bitOffset,
                                 uint32_t* rowPitch, uint32_t* sliceSize)
{
  // x and y count blocks, not pixels. Pitch and slice size are handed out before the pointer is
  // looked at, so a caller receives them even when the texture has no memory to point into.
  const uint32_t pitch = Texture_GetLevelPitch(t, level);
  const uint32_t slice = Texture_GetLevelSliceSize(t, level);
  if (rowPitch) *rowPitch = pitch;
  if (sliceSize) *sliceSize = slice;
  const uint32_t bits = x * Texture_GetBlockBits(t);
  if (bitOffset) *bitOffset = bits % 8;
  uint8_t* level0 = Texture_GetLevelPointer(t, face, level);
  if (level0 == nullptr) return nullptr;
  return level0 + bits / 8 + z * slice + y * pitch;
}
