// Pixel memory and the 256-entry palette of INDEX8 textures.
#include "gfx/texture.h"

uint8_t* Texture_GetPixelData(const TEXTURE_RECORD* t)
{
  return (t->flags & TEXFLAG_SHARED_DATA) ? nullptr : t->pixels;
}

uint32_t* Texture_GetPalette(const TEXTURE_RECORD* t) { return t->palette; }

uint32_t Texture_GetPaletteSize(const TEXTURE_RECORD* t)
{
  // Formats other than INDEX8 have size 0, and that makes the entry functions below refuse them
  // without a format test of their own.
  return t->format == TEXFMT_INDEX8 ? 1u << Format_GetBits(t->format) : 0;
}

uint32_t Texture_GetPaletteEntry(const TEXTURE_RECORD* t, uint32_t n)
{
  return (t->palette && n < Texture_GetPaletteSize(t)) ? t->palette[n] : 0;
}

void Texture_SetPaletteEntry(TEXTURE_RECORD* t, uint32_t n, uint32_t colour)
{
  if (t->palette && n < Texture_GetPaletteSize(t)) t->palette[n] = colour;
}

uint32_t Texture_GetPaletteEntries(const TEXTURE_RECORD* t, uint32_t first, uint32_t n, uint32_t* out)
{
  const uint32_t size = t->palette ? Texture_GetPaletteSize(t) : 0;
  uint32_t i = 0;
  // Stops at the end of the palette and answers how many entries were copied: with 256 entries,
  // asking for 10 from entry 250 yields 6. The rest of out is left alone.
  for (; i < n && first + i < size; ++i) out[i] = t->palette[first + i];
  return i;
}

uint32_t Texture_SetPaletteEntries(TEXTURE_RECORD* t, uint32_t first, uint32_t n, const uint32_t* in)
{
  const uint32_t size = t->palette ? Texture_GetPaletteSize(t) : 0;
  uint32_t i = 0;
  for (; i < n && first + i < size; ++i) t->palette[first + i] = in[i];
  return i;
}

uint32_t Texture_CopyPaletteEntries(TEXTURE_RECORD* dst, uint32_t dstFirst, const TEXTURE_RECORD* src,
                                    uint32_t srcFirst, uint32_t n)
{
  const uint32_t dsize = dst->palette ? Texture_GetPaletteSize(dst) : 0;
  const uint32_t ssize = src->palette ? Texture_GetPaletteSize(src) : 0;
  uint32_t i = 0;
  // Ends at whichever palette runs out first. A texture without a palette counts as size 0, so
  // nothing is copied.
  for (; i < n && dstFirst + i < dsize && srcFirst + i < ssize; ++i)
    dst->palette[dstFirst + i] = src->palette[srcFirst + i];
  return i;
}

uint32_t Texture_CopyPalette(TEXTURE_RECORD* dst, const TEXTURE_RECORD* src)
{
  return Texture_CopyPaletteEntries(dst, 0, src, 0, Texture_GetPaletteSize(src));
}

uint32_t Texture_FindPaletteIndex(const TEXTURE_RECORD* t, uint32_t colour)
{
  const uint32_t size = t->palette ? Texture_GetPaletteSize(t) : 0;
  const int64_t ca = colour >> 24;
  uint32_t best = 0;
  uint64_t bestDistance = ~0ull;
  for (uint32_t i = 0; i < size; ++i) {
    const uint32_t e = t->palette[i];
    const int64_t ea = e >> 24;
    uint64_t d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      // Colours are weighted by alpha plus one, so they matter less the more transparent they are.
      // Red 255 against red 0 differs by 256 * 255 = 65280 when both are opaque, but by 255 when
      // both have alpha 0. The sum of such squares can exceed 32 bits, hence the 64-bit types.
      const int64_t diff = (ea + 1) * ((e >> shift) & 0xFF) - (ca + 1) * ((colour >> shift) & 0xFF);
      d += static_cast<uint64_t>(diff * diff);
    }
    const int64_t da = ea * 255 - ca * 256;
    d += static_cast<uint64_t>(da * da);
    // The strict comparison keeps the lowest index among equally near entries. Without a palette
    // the loop does not run and the answer is 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void Texture_RequestUpload(TEXTURE_RECORD* t) { DeviceObject_RequestTransfer(&t->slot, 0); }
// The mark lives in a reserved byte of the record; this call sets it and has no counterpart here
// that clears it.
void Texture_KeepMemoryCopy(TEXTURE_RECORD* t) { t->reserved2[1] = 1; }
int32_t Texture_KeepsMemoryCopy(const TEXTURE_RECORD* t) { return t->reserved2[1] != 0 ? 1 : 0; }
