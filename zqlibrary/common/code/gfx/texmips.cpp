#include <algorithm>
#include <cstring>

#include "gfx/elemformat.h"
#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

struct RECT {
  int32_t dx, dy, sx, sy, width, height;
};

// The rectangle cut to what lies inside both textures at a level; false when nothing is left.
bool Clip(RECT* r, const TEXTURE_RECORD* dst, const TEXTURE_RECORD* src, uint32_t level)
{
  auto cut = [](int32_t& d, int32_t& s, int32_t& size, int32_t dLimit, int32_t sLimit) {
    const int32_t before = std::max(std::max(0 - d, 0 - s), 0);
    d += before;
    s += before;
    size -= before;
    size = std::min(size, std::min(dLimit - d, sLimit - s));
  };
  cut(r->dx, r->sx, r->width, static_cast<int32_t>(Texture_GetLevelWidth(dst, level)),
      static_cast<int32_t>(Texture_GetLevelWidth(src, level)));
  cut(r->dy, r->sy, r->height, static_cast<int32_t>(Texture_GetLevelHeight(dst, level)),
      static_cast<int32_t>(Texture_GetLevelHeight(src, level)));
  return r->width > 0 && r->height > 0;
}

// Positions halve with the level; a size halves but stays at least one texel.
int32_t HalveSize(int32_t v, uint32_t level) { return std::max(v >> level, v > 0 ? 1 : 0); }

uint32_t Average(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
  uint32_t out = 0;
  for (uint32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
    out |= ((sum + 2) / 4) << shift;
  }
  return out;
}

// Four 8-bit channels in a 32-bit word with no conversion between the stored bytes and the
// colour read: averaging the stored bytes is averaging the colours, whatever the channel order.
// Answers the bits an X format reads as set (its padding reads opaque), or false.
bool IsPlainByteQuad(const TEXTURE_RECORD* t, uint32_t* padding)
{
  const uint32_t kind = Texture_GetKind(t);
  if (kind == TEXTURE_KIND_RENDER_SURFACE || kind == TEXTURE_KIND_DEPTH_SURFACE) return false;
  if ((t->element.flags & 0x1F) != 0 || (t->element.flags & ELEMENT_FLAG_SRGB) != 0 || t->element.code != t->format)
    return false;
  switch (t->format) {
    case TEXFMT_A8R8G8B8: case TEXFMT_A8B8G8R8: *padding = 0; return true;
    case TEXFMT_X8R8G8B8: case TEXFMT_X8B8G8R8: *padding = 0xFF000000u; return true;
    default: return false;
  }
}

uint32_t LoadWord(const uint8_t* row, uint32_t x)
{
  uint32_t v;
  std::memcpy(&v, row + 4 * x, 4);
  return v;
}

// One level from the one above, straight over the stored words of face 0, slice 0.
void BuildLevelOfWords(TEXTURE_RECORD* t, uint32_t level, uint32_t padding)
{
  const uint8_t* from = Texture_GetLevelPointer(t, 0, level - 1);
  uint8_t* to = Texture_GetLevelPointer(t, 0, level);
  if (from == nullptr || to == nullptr) return;
  const uint32_t fromPitch = Texture_GetLevelPitch(t, level - 1), toPitch = Texture_GetLevelPitch(t, level);
  const uint32_t w = Texture_GetLevelWidth(t, level), h = Texture_GetLevelHeight(t, level);
  const uint32_t pw = Texture_GetLevelWidth(t, level - 1), ph = Texture_GetLevelHeight(t, level - 1);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* r0 = from + std::min(2 * y, ph - 1) * fromPitch;
    const uint8_t* r1 = from + std::min(2 * y + 1, ph - 1) * fromPitch;
    uint8_t* out = to + y * toPitch;
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t x0 = std::min(2 * x, pw - 1), x1 = std::min(2 * x + 1, pw - 1);
      const uint32_t c = Average(LoadWord(r0, x0), LoadWord(r0, x1), LoadWord(r1, x0), LoadWord(r1, x1)) | padding;
      std::memcpy(out + 4 * x, &c, 4);
    }
  }
}

}  // namespace

int32_t Texture_CopyRectMips(TEXTURE_RECORD* dst, int32_t dx, int32_t dy, const TEXTURE_RECORD* src, int32_t sx,
                             int32_t sy, int32_t width, int32_t height, int32_t blend, int32_t levels)
{
  if (dst == nullptr || src == nullptr || dst->pixels == nullptr || src->pixels == nullptr) return 0;
  const int32_t shared = static_cast<int32_t>(std::min(Texture_GetLevels(dst), Texture_GetLevels(src)));
  const int32_t count = levels <= 0 ? shared : std::min(levels, shared);
  int32_t copied = 0;
  for (int32_t level = 0; level < count; ++level) {
    const uint32_t l = static_cast<uint32_t>(level);
    // Arithmetic shifts keep a position left of the edge left of it at every level.
    RECT r = {dx >> l, dy >> l, sx >> l, sy >> l, HalveSize(width, l), HalveSize(height, l)};
    if (!Clip(&r, dst, src, l)) continue;
    Texture_Blit(dst, 0, l, static_cast<uint32_t>(r.dx), static_cast<uint32_t>(r.dy), 0, src, 0, l,
                 static_cast<uint32_t>(r.sx), static_cast<uint32_t>(r.sy), 0, static_cast<uint32_t>(r.width),
                 static_cast<uint32_t>(r.height), 1, blend ? BLIT_ALPHA_BLEND : BLIT_COPY, 1.0f, 0, 0, nullptr);
    ++copied;
  }
  return copied;
}

int32_t Texture_CopyRect(TEXTURE_RECORD* dst, int32_t dx, int32_t dy, const TEXTURE_RECORD* src, int32_t sx,
                         int32_t sy, int32_t blend)
{
  if (dst == nullptr || src == nullptr) return 0;
  return Texture_CopyRectMips(dst, dx, dy, src, sx, sy, std::min(dst->width, src->width),
                              std::min(dst->height, src->height), blend, 0);
}

void Texture_BuildMips(TEXTURE_RECORD* t)
{
  if (t == nullptr || t->pixels == nullptr) return;
  const uint32_t levels = Texture_GetLevels(t);
  uint32_t padding = 0;
  if (IsPlainByteQuad(t, &padding)) {
    for (uint32_t level = 1; level < levels; ++level) BuildLevelOfWords(t, level, padding);
    Texture_RequestUpload(t);
    return;
  }
  for (uint32_t level = 1; level < levels; ++level) {
    const uint32_t w = Texture_GetLevelWidth(t, level), h = Texture_GetLevelHeight(t, level);
    const uint32_t pw = Texture_GetLevelWidth(t, level - 1), ph = Texture_GetLevelHeight(t, level - 1);
    for (uint32_t y = 0; y < h; ++y) {
      // An odd or one-texel edge repeats its last texel.
      const uint32_t y0 = std::min(2 * y, ph - 1), y1 = std::min(2 * y + 1, ph - 1);
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t x0 = std::min(2 * x, pw - 1), x1 = std::min(2 * x + 1, pw - 1);
        const uint32_t c = Average(Texture_ReadTexel(t, x0, y0, 0, 0, level - 1, 0), Texture_ReadTexel(t, x1, y0, 0, 0, level - 1, 0),
                                   Texture_ReadTexel(t, x0, y1, 0, 0, level - 1, 0), Texture_ReadTexel(t, x1, y1, 0, 0, level - 1, 0));
        Texture_WriteTexel(t, c, x, y, 0, 0, level, 0);
      }
    }
  }
  Texture_RequestUpload(t);
}
