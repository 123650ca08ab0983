/*
 * Draws fonts from small built-in bitmaps and writes them as textures with matching glyph tables,
 * along with blank textures for lettering to be drawn into. Layout decides where the glyphs of a
 * font stand, and both the texel callback and the glyph table take their positions from it, so the
 * two agree. LetteringWriter_AddTexture is the common path for fonts and targets: it asks a
 * callback for the colour of a texel at each mip level, then stores the record and the pixels in
 * separate blocks.
 */
#include "tools/game/letteringwriter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "basketball/code/lettering.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "zqresource/resource.h"

namespace {

// Five columns by seven rows; '#' is ink. Apostrophe, hyphen, A to Z, then the digits.
const char* const kGlyphRows[LETTERING_NAME_GLYPHS + LETTERING_NUMBER_GLYPHS][7] = {
    {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."},  // '
    {".....", ".....", ".....", "#####", ".....", ".....", "....."},  // -
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},
    {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},  // 0
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},  // 9
};

constexpr int32_t kScaleX = 3, kScaleY = 4, kMargin = 2;  // 5 x 7 cells drawn 15 x 28 in 32 rows

// Glyph n of a font: the first used column and the count of used columns of its bitmap.
void UsedColumns(int32_t glyph, int32_t* first, int32_t* count)
{
  // Both start out of range so that the first ink cell sets them. A bitmap without ink would give
  // a count of -5, so every glyph needs at least one '#'.
  int32_t lo = 5, hi = -1;
  for (const char* row : kGlyphRows[glyph]) {
    for (int32_t c = 0; c < 5; ++c) {
      if (row[c] != '#') continue;
      lo = c < lo ? c : lo;
      hi = c > hi ? c : hi;
    }
  }
  *first = lo;
  *count = hi - lo + 1;
}

// Placement of one font's glyphs in its texture, in texels. The arrays are sized for the name
// font, the larger one; entries from glyphs onward stay zero.
struct FONT_LAYOUT {
  int32_t base;  // first bitmap of the font
  int32_t glyphs;
  int32_t x[LETTERING_NAME_GLYPHS];
  int32_t width[LETTERING_NAME_GLYPHS];
  int32_t textureWidth;
  uint32_t ink;
};

FONT_LAYOUT Layout(bool names, uint32_t ink)
{
  FONT_LAYOUT f = {};
  f.base = names ? 0 : LETTERING_NAME_GLYPHS;
  f.glyphs = names ? LETTERING_NAME_GLYPHS : LETTERING_NUMBER_GLYPHS;
  f.ink = ink;
  // Column 0 stays background: the lettering reads its first texel as the target's fill.
  int32_t x = 4;
  for (int32_t g = 0; g < f.glyphs; ++g) {
    int32_t first, count;
    UsedColumns(f.base + g, &first, &count);
    f.x[g] = x;
    // Blank columns of the bitmap are dropped, so widths vary: the apostrophe uses 2 columns and
    // gets 2 * 3 + 4 = 10 texels, a full letter 5 * 3 + 4 = 19.
    f.width[g] = count * kScaleX + 2 * kMargin;
    // Adding 7 and clearing the low two bits leaves a gap of 4 to 7 texels. The apostrophe at 4 is
    // 10 wide and advances 16, so the hyphen starts at 20.
    x += (f.width[g] + 3 + 4) & ~3;  // glyphs start on 4-texel columns, with a gap
  }
  // Rounds up to a power of two: the digits end at 240 and get 256 texels, the names end at 664
  // and get 1024.
  f.textureWidth = 1;
  while (f.textureWidth < x) f.textureWidth *= 2;
  return f;
}

// Maps a texel back to its bitmap cell. For the letter A, placed at 44, texel (50, 2) gives column
// (50 - 44 - 2) / 3 = 1 and row 0, which is ink. Gaps and margins fall through to the background.
uint32_t FontTexel(int32_t x, int32_t y, const void* data)
{
  const FONT_LAYOUT& f = *static_cast<const FONT_LAYOUT*>(data);
  for (int32_t g = 0; g < f.glyphs; ++g) {
    if (x < f.x[g] || x >= f.x[g] + f.width[g]) continue;
    int32_t first, count;
    UsedColumns(f.base + g, &first, &count);
    const int32_t cx = (x - f.x[g] - kMargin) / kScaleX + first;
    const int32_t cy = (y - kMargin) / kScaleY;
    // The margins are tested on the texel itself because integer division rounds toward zero:
    // offsets 0 and 1 would otherwise land in the first cell and smear ink into the margin.
    if (x - f.x[g] < kMargin || cx >= first + count || y < kMargin || cy >= 7) break;
    return kGlyphRows[f.base + g][cy][cx] == '#' ? f.ink : LETTERING_WRITER_BACKGROUND;
  }
  return LETTERING_WRITER_BACKGROUND;
}

uint32_t Blank(int32_t, int32_t, const void*) { return 0; }

}  // namespace

// The callback must accept every coordinate of the full-size image. It is called before this
// returns and the data pointer is not kept, so the caller may pass a local.
void LetteringWriter_AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t width, uint16_t height, uint32_t levels,
                                uint32_t (*texel)(int32_t x, int32_t y, const void* data), const void* data)
{
  // Zeroed first, since the whole record is written to the archive, including the fields not set
  // here.
  alignas(16) uint8_t raw[sizeof(TEXTURE_RECORD)] = {};
  TEXTURE_RECORD& t = *reinterpret_cast<TEXTURE_RECORD*>(raw);
  t.nameHash = name;
  t.format = TEXFMT_A8R8G8B8;
  t.element.code = TEXFMT_A8R8G8B8;
  t.width = width;
  t.height = height;
  t.depth = 1;
  t.flags = TEXTURE_KIND_2D | levels << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
  // The size is worked out from the record, so format, dimensions and flags have to be set before
  // this.
  std::vector<uint8_t> texels(Texture_GetDataSize(&t));
  for (uint32_t level = 0; level < levels; ++level) {
    const uint32_t lw = Texture_GetLevelWidth(&t, level), lh = Texture_GetLevelHeight(&t, level);
    const uint32_t at = Texture_GetFaceLevelOffset(&t, 0, level), pitch = Texture_GetLevelPitch(&t, level);
    for (uint32_t y = 0; y < lh; ++y) {
      for (uint32_t x = 0; x < lw; ++x) {
        // Smaller levels sample the full-size image without filtering: texel (3, 1) of level 2
        // asks for (12, 4).
        const uint32_t c = texel(static_cast<int32_t>(x << level), static_cast<int32_t>(y << level), data);
        if (at + y * pitch + x * 4 + 4 <= texels.size()) std::memcpy(texels.data() + at + y * pitch + x * 4, &c, 4);
      }
    }
  }
  const uint32_t one = 1;  // the texels are the graphics block's data, at its start
  // Copies four bytes over the start of the field; the rest of it keeps the zeros of raw.
  std::memcpy(&t.pixels, &one, 4);
  const uint32_t r = w->AddResource(name, RESOURCE_TYPE_TXTR);
  // The record goes to block 0 and the texels to block 1, whichever block the caller uses for its
  // other data.
  w->SetData(r, 0, raw, sizeof raw);
  w->SetData(r, 1, texels);
}

std::vector<uint8_t> LetteringWriter_GlyphTable(bool names)
{
  // Ink plays no part in positions, so 0 will do here.
  const FONT_LAYOUT f = Layout(names, 0);
  std::vector<uint8_t> table(static_cast<size_t>(f.glyphs) * sizeof(GLYPH_ENTRY));
  for (int32_t g = 0; g < f.glyphs; ++g) {
    // Entries count from the font's own first glyph, so entry 0 is the apostrophe for names and
    // the digit 0 for numbers.
    const GLYPH_ENTRY e = {static_cast<uint16_t>(f.x[g]), static_cast<uint16_t>(f.width[g])};
    std::memcpy(table.data() + g * sizeof e, &e, sizeof e);
  }
  return table;
}

void LetteringWriter_AddFont(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, bool names, uint32_t ink)
{
  const FONT_LAYOUT f = Layout(names, ink);
  LetteringWriter_AddTexture(w, name, static_cast<uint16_t>(f.textureWidth), LETTERING_WRITER_GLYPH_HEIGHT, 1,
                             FontTexel, &f);
  // The table shares the texture's name and differs by resource type.
  w->SetData(w->AddResource(name, GLYPH_TABLE_TYPE), dram, LetteringWriter_GlyphTable(names));
}

void LetteringWriter_AddFonts(ARCHIVE_WRITER* w, uint32_t dram, uint32_t ink)
{
  LetteringWriter_AddFont(w, dram, LETTERING_NAME_FONT, true, ink);
  // The jersey and shorts numbers get the same glyphs under two names.
  LetteringWriter_AddFont(w, dram, LETTERING_NUMBER_FONT, false, ink);
  LetteringWriter_AddFont(w, dram, LETTERING_SHORTS_FONT, false, ink);
}

// Adds three blank textures per index, so 3 gives jerseyname03, jerseynum03 and shortsnum03. A
// count of zero adds none.
void LetteringWriter_AddTargets(ARCHIVE_WRITER* w, int32_t count)
{
  for (int32_t i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "jerseyname%02d", i);
    LetteringWriter_AddTexture(w, Hash_Narrow(name), LETTERING_WRITER_NAME_WIDTH, LETTERING_WRITER_GLYPH_HEIGHT,
                               LETTERING_WRITER_TARGET_LEVELS, Blank, nullptr);
    for (const char* stem : {"jerseynum", "shortsnum"}) {
      std::snprintf(name, sizeof name, "%s%02d", stem, i);
      LetteringWriter_AddTexture(w, Hash_Narrow(name), LETTERING_WRITER_NUMBER_WIDTH, LETTERING_WRITER_GLYPH_HEIGHT,
                                 LETTERING_WRITER_TARGET_LEVELS, Blank, nullptr);
    }
  }
}
