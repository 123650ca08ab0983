// Blits between textures and software sampling (bilinear, trilinear, cube).
#include <cstring>

#include "core/color.h"
#include "core/maths.h"
#include "core/vecmat.h"
#include "gfx/elemformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

// Gives the shift that turns texel coordinates into block coordinates. Sizes other than 4 and 2
// count as 1, which leaves coordinates as they are.
uint32_t Log2Block(uint32_t b) { return b == 4 ? 2 : b == 2 ? 1 : 0; }

// The two 32-bit layouts count as one here, so a plain copy between them takes Blit_Run's raw path
// instead of going through colours.
bool SameFormat(uint32_t a, uint32_t b)
{
  if (a == TEXFMT_X8R8G8B8) a = TEXFMT_A8R8G8B8;
  if (b == TEXFMT_X8R8G8B8) b = TEXFMT_A8R8G8B8;
  return a == b;
}

// Working memory for one blit: the caller's buffer when enough of it is usable, otherwise the
// array inside the object. `area` may point into the object itself, so a copy of it would still
// refer to the first one's array.
struct BlitScratch {
  alignas(16) uint8_t local[TEXPIXEL_SCRATCH_SIZE];
  uint8_t* area;
  uint32_t size;
  BlitScratch(void* given, uint32_t givenSize)
  {
    area = local;
    size = TEXPIXEL_SCRATCH_SIZE;
    if (given == nullptr) return;
    const uintptr_t a = reinterpret_cast<uintptr_t>(given);
    // Bytes to the next 16-byte boundary. An address ending in 4 skips 12; the outer remainder
    // makes an aligned one skip 0 rather than 16.
    const uint32_t skip = static_cast<uint32_t>((16 - a % 16) % 16);
    // A buffer with less than 1024 bytes left after alignment is ignored and the local array stays
    // in use.
    if (givenSize < skip + 1024) return;
    area = static_cast<uint8_t*>(given) + skip;
    size = (givenSize - skip) & ~15u;
  }
};

// Chunks of the blit rectangle, `area` bytes of `pixelBytes` pixels each: fn(slice, x0, y0, cols, rows).
template <typename Fn>
void ForBlitChunks(const BLIT_PARAMS* p, uint32_t area, uint32_t pixelBytes, Fn fn)
{
  // Starts with chunks four rows high and as wide as the area allows: 512 bytes of 4-byte pixels
  // give 32 columns.
  uint32_t cw = area / (4 * pixelBytes), ch = 4;
  if (cw == 0) cw = 1;
  // A narrow, tall rectangle gets narrower and taller chunks, so the area is not wasted on columns
  // that do not exist. Halving one side while doubling the other does not raise the pixel count.
  // With 32 x 4 chunks, a 10 x 64 rectangle ends at 8 x 16, still 128 pixels.
  while (p->width < cw && ch < p->height && cw > 1) {
    cw >>= 1;
    ch <<= 1;
  }
  for (uint32_t s = 0; s < p->depth; ++s)
    for (uint32_t y0 = 0; y0 < p->height; y0 += ch) {
      // Chunks at the right and bottom edges are cut to what remains: a width of 10 in steps of 8
      // gives 8, then 2. An empty rectangle makes no calls.
      const uint32_t rows = p->height - y0 < ch ? p->height - y0 : ch;
      for (uint32_t x0 = 0; x0 < p->width; x0 += cw) fn(s, x0, y0, p->width - x0 < cw ? p->width - x0 : cw, rows);
    }
}

uint32_t Channel(uint32_t c, uint32_t shift) { return (c >> shift) & 0xFF; }

}  // namespace

// Moves the destination colour towards the source by source alpha times factor, and leaves
// destination alpha alone. Source 1.0 with alpha 0.5 and factor 0.5 over 0.0 gives 1 + 0.75 * (0 -
// 1) = 0.25. The factor is not clamped here, unlike in Argb_Blend.
void Color4_BlendOver(float* dst, const float* src, uint32_t count, float factor)
{
  for (uint32_t i = 0; i < count; ++i, dst += 4, src += 4) {
    const float a = factor * src[3];
    for (int c = 0; c < 3; ++c) dst[c] = src[c] + (1.0f - a) * (dst[c] - src[c]);
  }
}

// Alpha is added like the colour channels, and nothing is clamped, so sums can go above 1 until
// they are stored.
void Color4_AddScaled(float* dst, const float* src, uint32_t count, float factor)
{
  for (uint32_t i = 0; i < count * 4; ++i) dst[i] = dst[i] + src[i] * factor;
}

// Whole pixels are taken, alpha included, and an alpha equal to the factor passes.
void Color4_CopyAboveAlpha(float* dst, const float* src, uint32_t count, float factor)
{
  for (uint32_t i = 0; i < count; ++i, dst += 4, src += 4)
    if (factor <= src[3]) std::memcpy(dst, src, 16);
}

// The integer counterpart of the three Color4 functions, working on packed words. An op other than
// the three tested leaves dst as it is, whereas Blit_BlendFloat falls back to blending.
void Argb_Blend(uint32_t op, uint32_t* dst, const uint32_t* src, uint32_t count, float factor)
{
  if (op == BLIT_ALPHA_BLEND) {
    // The clamp keeps k within 0 to 256 and so the weight below within 0 to 65280, which the
    // channel arithmetic depends on.
    const float f = factor < 0.0f ? 0.0f : factor > 1.0f ? 1.0f : factor;
    const int32_t k = Math_RoundToInt(f * 256.0f);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t s = src[i], d = dst[i];
      // The destination's share in 65536ths. Full alpha at factor 1 gives 65280 - 256 * 255 = 0,
      // so the source replaces the colour exactly.
      const int32_t weight = 65280 - k * static_cast<int32_t>(s >> 24);
      // Only the three colour channels are blended; the destination's alpha byte is carried over.
      uint32_t out = d & 0xFF000000u;
      for (uint32_t shift = 0; shift <= 16; shift += 8) {
        const int32_t sc = static_cast<int32_t>(Channel(s, shift)), dc = static_cast<int32_t>(Channel(d, shift));
        // The result lies between the two channel values, so it needs no clamp before being
        // packed. With source 200, destination 100, alpha 128 and k 256, the weight is 32512 and
        // the step is -50 after rounding down, giving 150.
        const int32_t c = sc + (((dc - sc) * weight) >> 16);
        out |= static_cast<uint32_t>(c) << shift;
      }
      dst[i] = out;
    }
  } else if (op == BLIT_ADD) {
    // This factor is not limited, so k may exceed 256 or be negative. The clamp to 0..255 below
    // must therefore cover both ends, or a channel would spill into its neighbours.
    const int32_t k = Math_RoundToInt(factor * 256.0f);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t out = 0;
      for (uint32_t shift = 0; shift <= 24; shift += 8) {
        // Sums past 255 saturate, as the four-float path's store does.
        int32_t c = static_cast<int32_t>(Channel(dst[i], shift)) + ((k * static_cast<int32_t>(Channel(src[i], shift))) >> 8);
        c = c < 0 ? 0 : c > 255 ? 255 : c;
        out |= static_cast<uint32_t>(c) << shift;
      }
      dst[i] = out;
    }
  } else if (op == BLIT_ALPHA_TEST) {
    // The threshold is brought to the scale of the alpha byte: factor 0.2 gives 51, factor 1
    // passes only alpha 255, and factor 2 gives 510, which no alpha reaches.
    const uint32_t t = static_cast<uint32_t>(Math_RoundToInt(factor * 255.0f));
    for (uint32_t i = 0; i < count; ++i)
      if ((src[i] >> 24) >= t) dst[i] = src[i];
  }
}

namespace {

// A copy that changes format through colours: each chunk is read as PIXELs (four floats or one
// A8R8G8B8 word, BYTES each) into half the scratch and written from there; the other half is the
// inner calls' scratch.
template <typename PIXEL, uint32_t BYTES, auto READ, auto WRITE>
int32_t Blit_CopyThrough(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  BlitScratch sc(p->scratch, p->scratchSize);
  // Rounding down to 16 keeps the second half aligned, and what was cut off goes to it: 1040 bytes
  // split into 512 and 528.
  const uint32_t half = sc.size / 2 & ~15u;
  PIXEL* chunk = reinterpret_cast<PIXEL*>(sc.area);
  // Rows are packed with no gap, so the pitch follows the width of each chunk. A chunk is written
  // before the next is read, so overlapping rectangles in one level could read pixels this copy
  // has already changed.
  ForBlitChunks(p, half, BYTES, [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows) {
    READ(p->source, p->srcFace, p->srcLevel, p->srcX + x0, p->srcY + y0, p->srcZ + s, cols, rows, 1, chunk,
         cols * BYTES, cols * BYTES * rows, 0, sc.size - half, sc.area + half);
    WRITE(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1, chunk, cols * BYTES,
          cols * BYTES * rows, 0, sc.size - half, sc.area + half);
  });
  return 1;
}

}  // namespace

// The general route, used when the target is not A8R8G8B8. Four floats per pixel avoid squeezing
// the colour through 8-bit channels.
int32_t Blit_CopyFloat(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  return Blit_CopyThrough<float, 16, Texture_ReadRectFloat, Texture_WriteRectFloat>(p, dst);
}

// An A8R8G8B8 target needs no more than 8 bits per channel, so one-word pixels suffice and a chunk
// holds four times as many as in floats.
int32_t Blit_CopyArgb(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  return Blit_CopyThrough<uint32_t, 4, Texture_ReadRect, Texture_WriteRect>(p, dst);
}

// Converts by palette lookup: raw indices go into the first half of the scratch, their colours
// into the second, and these are written raw. This relies on the target holding A8R8G8B8 words,
// which Blit_Run checks first.
int32_t Blit_ExpandIndex8(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  BlitScratch sc(p->scratch, p->scratchSize);
  const uint32_t half = sc.size / 2 & ~15u;
  uint8_t* indices = sc.area;
  uint32_t* colours = reinterpret_cast<uint32_t*>(sc.area + half);
  // Chunks are sized for the 4-byte colours, the larger of the two forms. A 512-byte half takes
  // 128 colours, whose indices fill just 128 bytes of the other half.
  ForBlitChunks(p, half, 4, [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows) {
    Texture_ReadBlocksRaw(p->source, p->srcFace, p->srcLevel, p->srcX + x0, p->srcY + y0, p->srcZ + s, cols, rows, 1,
                          indices, 0, cols, cols * rows);
    Palette_ExpandRect(cols * 8, rows, p->source, indices, cols, colours, cols * 4);
    Texture_WriteRectRaw(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1,
                         colours, 0, cols * 4, cols * 4 * rows);
  });
  return 1;
}

// The blends keep source, destination and the inner calls' scratch in three separate areas.
int32_t Blit_BlendFloat(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  BlitScratch sc(p->scratch, p->scratchSize);
  // A quarter each for destination and source, and the rest for the inner calls. From 1024 bytes,
  // each pixel area gets 256, or 4 x 4 float pixels, and 512 remain.
  const uint32_t quarter = sc.size / 4 & ~15u;
  float* d = reinterpret_cast<float*>(sc.area);
  float* s4 = reinterpret_cast<float*>(sc.area + quarter);
  uint8_t* inner = sc.area + 2 * quarter;
  const uint32_t innerSize = sc.size - 2 * quarter;
  ForBlitChunks(p, quarter, 16, [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows) {
    const uint32_t pitch = cols * 16;
    Texture_ReadRectFloat(p->source, p->srcFace, p->srcLevel, p->srcX + x0, p->srcY + y0, p->srcZ + s, cols, rows, 1,
                          s4, pitch, pitch * rows, 0, innerSize, inner);
    Texture_ReadRectFloat(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1, d,
                          pitch, pitch * rows, 0, innerSize, inner);
    // All the ops start from the destination's present pixels, which is why it is read first.
    // Pixels that fail the alpha test keep those values and are written back with the rest of the
    // chunk.
    switch (p->op) {
      case BLIT_ADD: Color4_AddScaled(d, s4, cols * rows, p->factor); break;
      case BLIT_ALPHA_TEST: Color4_CopyAboveAlpha(d, s4, cols * rows, p->factor); break;
      default: Color4_BlendOver(d, s4, cols * rows, p->factor); break;
    }
    Texture_WriteRectFloat(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1, d,
                           pitch, pitch * rows, 0, innerSize, inner);
  });
  return 1;
}

// The destination is read and written raw as colour words, so it must be A8R8G8B8; Blit_Run sends
// other formats to Blit_BlendFloat. The source may differ, as Texture_ReadRect delivers it as
// colours.
int32_t Blit_BlendArgb(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  BlitScratch sc(p->scratch, p->scratchSize);
  const uint32_t quarter = sc.size / 4 & ~15u;
  uint32_t* d = reinterpret_cast<uint32_t*>(sc.area);
  uint32_t* s32 = reinterpret_cast<uint32_t*>(sc.area + quarter);
  uint8_t* inner = sc.area + 2 * quarter;
  const uint32_t innerSize = sc.size - 2 * quarter;
  ForBlitChunks(p, quarter, 4, [&](uint32_t s, uint32_t x0, uint32_t y0, uint32_t cols, uint32_t rows) {
    const uint32_t pitch = cols * 4;
    // The source as colours whatever its format; an A8R8G8B8 source is a straight copy.
    Texture_ReadRect(p->source, p->srcFace, p->srcLevel, p->srcX + x0, p->srcY + y0, p->srcZ + s, cols, rows, 1,
                     s32, pitch, pitch * rows, 0, innerSize, inner);
    Texture_ReadBlocksRaw(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1, d, 0,
                          pitch, pitch * rows);
    Argb_Blend(p->op, d, s32, cols * rows, p->factor);
    Texture_WriteRectRaw(dst, p->dstFace, p->dstLevel, p->dstX + x0, p->dstY + y0, p->dstZ + s, cols, rows, 1, d, 0,
                         pitch, pitch * rows);
  });
  return 1;
}

// Picks the cheapest route that fits the op and the two formats. Blending depends on the target
// format alone, while a copy tries the raw path first and converts only if the formats differ. The
// order of the tests matters, since the later routes assume the earlier ones did not apply.
int32_t Blit_Run(const BLIT_PARAMS* p, TEXTURE_RECORD* dst)
{
  const TEXTURE_RECORD* src = p->source;
  if (p->op != BLIT_COPY) return dst->format == TEXFMT_A8R8G8B8 ? Blit_BlendArgb(p, dst) : Blit_BlendFloat(p, dst);
  if (SameFormat(dst->format, src->format)) {
    const uint32_t xs = Log2Block(Texture_GetBlockWidth(src)), ys = Log2Block(Texture_GetBlockHeight(src));
    // Partly covered blocks at the right and bottom edges are copied whole.
    const uint32_t bx = p->srcX >> xs, by = p->srcY >> ys;
    // The end is rounded up to a block edge before the start block is taken off. With 4-wide
    // blocks, srcX 2 and width 5 give (2 + 5 + 3) >> 2 = 2 blocks from block 0, so texels 0 to 7
    // are copied.
    const uint32_t bw = ((p->srcX + p->width + (1u << xs) - 1) >> xs) - bx;
    const uint32_t bh = ((p->srcY + p->height + (1u << ys) - 1) >> ys) - by;
    uint32_t bit, pitch, slice;
    uint8_t* to = Texture_GetTexelAddress(dst, p->dstFace, p->dstLevel, p->dstX >> xs, p->dstY >> ys, p->dstZ, &bit,
                                          &pitch, &slice);
    // The source is read straight into the target's own memory with the target's pitches, so no
    // scratch is needed. Without a target address nothing is copied, and the result is still 1.
    if (to != nullptr) Texture_ReadRectRaw(src, p->srcFace, p->srcLevel, bx, by, p->srcZ, bw, bh, p->depth, to, bit, pitch, slice);
    return 1;
  }
  // This tests the exact format: an X8R8G8B8 target that missed the raw path goes through floats,
  // even from an INDEX8 source.
  if (dst->format != TEXFMT_A8R8G8B8) return Blit_CopyFloat(p, dst);
  if (src->format == TEXFMT_INDEX8) return Blit_ExpandIndex8(p, dst);
  return Blit_CopyArgb(p, dst);
}

// Packs the arguments and hands over to Blit_Run. The rectangle is passed on as given, without
// clipping to either level, and the unnamed argument is ignored.
int32_t Texture_Blit(TEXTURE_RECORD* dst, uint32_t dstFace, uint32_t dstLevel, uint32_t dx,
                     uint32_t dy, uint32_t dz, const TEXTURE_RECORD* src, uint32_t srcFace,
                     uint32_t srcLevel, uint32_t sx, uint32_t sy, uint32_t sz, uint32_t width,
                     uint32_t height, uint32_t depth, uint32_t op, float factor, uint32_t,
                     uint32_t scratchSize, void* scratch)
{
  Texture_RequestUpload(dst);
  // Filled by position, so the order must match the fields of BLIT_PARAMS. Most neighbours share a
  // type, and a swapped pair would still compile.
  const BLIT_PARAMS p = {dstFace, dstLevel, dx, dy, dz, src, srcFace, srcLevel, sx, sy, sz,
                         width, height, depth, op, factor, scratchSize, scratch};
  return Blit_Run(&p, dst);
}

// ---- Sampling ----

namespace {

// The two texels that one coordinate falls between. `f` is the share of i1 in 256ths, so at 0 only
// i0 counts.
struct Axis {
  int32_t i0, i1;
  uint32_t f;  // 8-bit fraction
  bool adjacent;
};

// Wraps the first texel into the row or, clamped, holds it at an edge with no fraction (`before`:
// the coordinate lies before the first texel); then places its neighbour, `adjacent` when that is
// the next texel along the row.
template <typename AXIS>
void PlaceNeighbours(AXIS& a, int32_t n, bool wrap, bool before)
{
  if (wrap) {
    // The remainder of a negative number is negative in C++, hence the second step: with n = 8, -1
    // becomes 7 and 8 becomes 0.
    a.i0 = ((a.i0 % n) + n) % n;
  } else if (before) {
    a.i0 = 0;
    a.f = 0;
  } else if (a.i0 >= n - 1) {
    a.i0 = n - 1;
    a.f = 0;
  }
  a.i1 = a.i0 + 1;
  a.adjacent = true;
  // Past the last texel the neighbour is the first one when wrapping, otherwise the last one
  // again. A row of one texel pairs with itself.
  if (a.i1 >= n) {
    a.i1 = wrap ? 0 : n - 1;
    a.adjacent = false;
  }
}

// Texel centres lie at half positions, hence the 0.5. Size 8 and coordinate 0.5 give 3.5, or 896
// in 256ths: texel 3 with fraction 128. Coordinate 0 gives -128, which the shift takes to texel -1
// with fraction 128; wrapping blends texels 7 and 0 equally, while clamping holds texel 0.
Axis FixedAxis(float coord, uint32_t size, bool wrap)
{
  const float r = static_cast<float>(size) * coord - 0.5f;
  const float scaled = r * 256.0f;
  const int32_t t = Math_FloatToInt(scaled);
  Axis a;
  a.i0 = t >> 8;
  a.f = static_cast<uint32_t>(t) & 255;
  PlaceNeighbours(a, static_cast<int32_t>(size), wrap, t < 0);
  return a;
}

// The weights add up to 256, so a channel cannot pass 255 and spill into the next. The result is
// rounded down: 0 and 255 at f = 128 give 127.
uint32_t LerpColour(uint32_t c0, uint32_t c1, uint32_t f)
{
  uint32_t out = 0;
  for (uint32_t shift = 0; shift <= 24; shift += 8)
    out |= ((Channel(c0, shift) * (256 - f) + Channel(c1, shift) * f) >> 8) << shift;
  return out;
}

// Levels beyond the chain fall back to its last one, and a texture reporting no levels is read at
// level 0.
uint32_t Clamp(uint32_t level, const TEXTURE_RECORD* t)
{
  const uint32_t levels = Texture_GetLevels(t);
  return levels == 0 ? 0 : level < levels ? level : levels - 1;
}

// Texels are read in the texture's own encoding on every path.
int32_t OwnSrgb(const TEXTURE_RECORD* t) { return (t->element.flags & ELEMENT_FLAG_SRGB) ? 1 : 0; }

uint32_t SampleSlice(const TEXTURE_RECORD* t, const Axis& ax, const Axis& ay, uint32_t z, uint32_t face, uint32_t level)
{
  const int32_t srgb = OwnSrgb(t);
  // Exactly on a texel, or held at an edge on both axes, one read is enough and the colour comes
  // back unblended.
  if (ax.f == 0 && ay.f == 0) return Texture_ReadTexel(t, ax.i0, ay.i0, z, face, level, srgb);
  uint32_t c[4] = {};  // (x0, y0), (x1, y0), (x0, y1), (x1, y1); 0 where nothing could be read
  // One 2 x 2 read works only if both neighbours directly follow their first texels. Across a
  // wrapped seam, such as texels 7 and 0, the four are fetched one by one.
  if (ax.adjacent && ay.adjacent) {
    uint8_t scratch[256];
    Texture_ReadRect(t, face, level, ax.i0, ay.i0, z, 2, 2, 1, c, 8, 16, 0, sizeof(scratch), scratch);
  } else {
    c[0] = Texture_ReadTexel(t, ax.i0, ay.i0, z, face, level, srgb);
    c[1] = Texture_ReadTexel(t, ax.i1, ay.i0, z, face, level, srgb);
    c[2] = Texture_ReadTexel(t, ax.i0, ay.i1, z, face, level, srgb);
    c[3] = Texture_ReadTexel(t, ax.i1, ay.i1, z, face, level, srgb);
  }
  const uint32_t fx = ax.f, fy = ay.f;
  uint32_t out = 0;
  for (uint32_t shift = 0; shift <= 24; shift += 8) {
    // The four weights add up to 65536, so the sum stays within 32 bits and the shift brings it
    // back to 0..255. With both fractions at 128 each weight is 16384, and a single 255 among
    // zeros gives 63.
    const uint32_t v = Channel(c[0], shift) * (256 - fx) * (256 - fy) + Channel(c[1], shift) * fx * (256 - fy) +
                       Channel(c[2], shift) * (256 - fx) * fy + Channel(c[3], shift) * fx * fy;
    out |= (v >> 16) << shift;
  }
  return out;
}

// The same pair as Axis, with the share of i1 as a real number from 0 up to 1.
struct FloatAxis {
  int32_t i0, i1;
  float f;
  bool adjacent;
};

FloatAxis RealAxis(float coord, uint32_t size, bool wrap)
{
  const float r = static_cast<float>(size) * coord - 0.5f;
  // Rounding down before the conversion keeps the fraction positive for coordinates before the
  // first texel: -0.5 gives texel -1 and fraction 0.5.
  const float fl = __builtin_floorf(r);
  FloatAxis a;
  a.i0 = Math_FloatToInt(fl);
  a.f = r - fl;
  PlaceNeighbours(a, static_cast<int32_t>(size), wrap, r < 0.0f);
  return a;
}

// A fraction smaller than this counts as lying on the texel, so its neighbour is not blended in.
constexpr float kEpsilon = 1.1920929e-7f;

void SampleSliceFloat(const TEXTURE_RECORD* t, float* out, const FloatAxis& ax, const FloatAxis& ay, uint32_t z,
                      uint32_t face, uint32_t level)
{
  if (ax.f < kEpsilon && ay.f < kEpsilon) {
    Texture_ReadTexelFloat(t, out, ax.i0, ay.i0, z, face, level);
    return;
  }
  float c[16] = {};  // (x0, y0), (x1, y0), (x0, y1), (x1, y1); 0 where nothing could be read
  if (ax.adjacent && ay.adjacent) {
    uint8_t scratch[1024];
    Texture_ReadRectFloat(t, face, level, ax.i0, ay.i0, z, 2, 2, 1, c, 32, 64, 0, sizeof(scratch), scratch);
  } else {
    Texture_ReadTexelFloat(t, c, ax.i0, ay.i0, z, face, level);
    Texture_ReadTexelFloat(t, c + 4, ax.i1, ay.i0, z, face, level);
    Texture_ReadTexelFloat(t, c + 8, ax.i0, ay.i1, z, face, level);
    Texture_ReadTexelFloat(t, c + 12, ax.i1, ay.i1, z, face, level);
  }
  const float fx = ax.f, fy = ay.f;
  const float w10 = fx * (1.0f - fy), w00 = (1.0f - fy) * (1.0f - fx), w01 = fy * (1.0f - fx), w11 = fx * fy;
  // Channel i of texel k sits at c[4 * k + i]. The four weights add up to 1, apart from float
  // rounding.
  for (int i = 0; i < 4; ++i) out[i] = c[i] * w00 + c[4 + i] * w10 + c[8 + i] * w01 + c[12 + i] * w11;
}

}  // namespace

// Blends four texels of one level, or eight when a volume coordinate falls between two slices. A
// wrap argument of 0 clamps that axis and other values repeat it.
uint32_t Texture_SampleBilinear(const TEXTURE_RECORD* t, const VECTOR4* uvw, uint32_t face,
                                uint32_t level, int32_t wrapU, int32_t wrapV, int32_t wrapW)
{
  level = Clamp(level, t);
  const Axis ax = FixedAxis(uvw->x, Texture_GetLevelWidth(t, level), wrapU != 0);
  const Axis ay = FixedAxis(uvw->y, Texture_GetLevelHeight(t, level), wrapV != 0);
  const uint32_t depth = Texture_GetLevelDepth(t, level);
  // A level one slice deep ignores z and reads slice 0. The zero fraction also rules out the
  // second slice below.
  const Axis az = depth > 1 ? FixedAxis(uvw->z, depth, wrapW != 0) : Axis{0, 0, 0, false};
  if (az.f != 0)
    return LerpColour(SampleSlice(t, ax, ay, az.i0, face, level), SampleSlice(t, ax, ay, az.i1, face, level), az.f);
  return SampleSlice(t, ax, ay, az.i0, face, level);
}

uint32_t Texture_SampleTrilinear(const TEXTURE_RECORD* t, const VECTOR4* uvw, uint32_t face,
                                 float lod, int32_t wrapU, int32_t wrapV, int32_t wrapW)
{
  const uint32_t levels = Texture_GetLevels(t);
  const float top = levels > 0 ? static_cast<float>(levels - 1) : 0.0f;
  lod = lod < 0.0f ? 0.0f : lod > top ? top : lod;
  const uint32_t l0 = static_cast<uint32_t>(Math_FloatToInt(lod));
  // The low eight bits are the way to the next level. A lod of 2.25 gives 576, which is level 2
  // and fraction 64.
  const uint32_t f = static_cast<uint32_t>(Math_FloatToInt(lod * 256.0f)) & 255;
  const uint32_t c0 = Texture_SampleBilinear(t, uvw, face, l0, wrapU, wrapV, wrapW);
  // At a whole lod, including the last level, one sample is enough, so l0 + 1 is not asked for
  // beyond the chain.
  if (f == 0) return c0;
  return LerpColour(c0, Texture_SampleBilinear(t, uvw, face, l0 + 1, wrapU, wrapV, wrapW), f);
}

void Texture_SampleBilinearFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* uvw,
                                 uint32_t face, uint32_t level, int32_t wrapU, int32_t wrapV,
                                 int32_t wrapW)
{
  level = Clamp(level, t);
  const FloatAxis ax = RealAxis(uvw->x, Texture_GetLevelWidth(t, level), wrapU != 0);
  const FloatAxis ay = RealAxis(uvw->y, Texture_GetLevelHeight(t, level), wrapV != 0);
  const uint32_t depth = Texture_GetLevelDepth(t, level);
  const FloatAxis az = depth > 1 ? RealAxis(uvw->z, depth, wrapW != 0) : FloatAxis{0, 0, 0.0f, false};
  // The first slice goes straight into `out`, which the mix below then updates in place.
  SampleSliceFloat(t, out, ax, ay, az.i0, face, level);
  if (az.f >= kEpsilon) {
    float c1[4];
    SampleSliceFloat(t, c1, ax, ay, az.i1, face, level);
    for (int i = 0; i < 4; ++i) out[i] = out[i] * (1.0f - az.f) + c1[i] * az.f;
  }
}

void Texture_SampleTrilinearFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* uvw,
                                  uint32_t face, float lod, int32_t wrapU, int32_t wrapV,
                                  int32_t wrapW)
{
  const uint32_t levels = Texture_GetLevels(t);
  const float top = levels > 0 ? static_cast<float>(levels - 1) : 0.0f;
  lod = lod < 0.0f ? 0.0f : lod > top ? top : lod;
  const uint32_t l0 = static_cast<uint32_t>(Math_FloatToInt(lod));
  const float d = lod - static_cast<float>(l0);
  Texture_SampleBilinearFloat(t, out, uvw, face, l0, wrapU, wrapV, wrapW);
  // The clamp to `top` makes the difference 0 on the last level, so the sample of l0 + 1 stays
  // inside the chain.
  if (d == 0.0f) return;
  float c1[4];
  // `uvw` is read again after `out` has been written, so the two must not share memory.
  Texture_SampleBilinearFloat(t, c1, uvw, face, l0 + 1, wrapU, wrapV, wrapW);
  for (int i = 0; i < 4; ++i) out[i] = (1.0f - d) * out[i] + d * c1[i];
}

// Turns the direction into a face and a position on it, then samples that face as a flat image.
// Both axes are clamped, so filtering stops at the face's edge and does not blend in the
// neighbouring face.
uint32_t Texture_SampleCube(const TEXTURE_RECORD* t, const VECTOR4* direction, uint32_t level)
{
  CUBE_FACE_COORD c;
  Cube_DirectionToFace(direction, &c);
  const VECTOR4 uv = {c.u, c.v, 0.0f, 0.0f};
  return Texture_SampleBilinear(t, &uv, static_cast<uint32_t>(Math_FloatToInt(c.face)), level, 0, 0, 0);
}

// Same path as Texture_SampleCube, but through the float sampler, so `out` receives four unpacked
// channels.
void Texture_SampleCubeFloat(const TEXTURE_RECORD* t, float* out, const VECTOR4* direction,
                             uint32_t level)
{
  CUBE_FACE_COORD c;
  Cube_DirectionToFace(direction, &c);
  const VECTOR4 uv = {c.u, c.v, 0.0f, 0.0f};
  Texture_SampleBilinearFloat(t, out, &uv, static_cast<uint32_t>(Math_FloatToInt(c.face)), level, 0, 0, 0);
}
