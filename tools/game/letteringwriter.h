// Writer of the uniform lettering's content: a procedural block font (a glyph texture and its
// glyph table) for each of a uniform's three lettering fonts, and the blank targets the lettering
// draws each player's name and numbers into.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"

class ARCHIVE_WRITER;

enum : int32_t {
  LETTERING_WRITER_GLYPH_HEIGHT = 32,
  LETTERING_WRITER_NAME_WIDTH = 128,   // "jerseyname{nn}"
  LETTERING_WRITER_NUMBER_WIDTH = 64,  // "jerseynum{nn}" and "shortsnum{nn}"
  LETTERING_WRITER_TARGET_LEVELS = 4,
  LETTERING_WRITER_TARGETS = 24,  // the lettering indices of a game (the player editor's 0-4 among them)
};
inline constexpr uint32_t LETTERING_WRITER_BACKGROUND = 0xFF102040u;  // the font's first texel

// The glyph table of a font: the name font's 28 entries (apostrophe, hyphen, A to Z) or the
// number fonts' 10 digits, each {left column, width} in the font texture.
std::vector<uint8_t> LetteringWriter_GlyphTable(bool names);
// A font's texture and its glyph table under one name hash; ink is the glyphs' colour.
void LetteringWriter_AddFont(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, bool names, uint32_t ink);
// The uniform's three fonts: jersey name, jersey number and shorts number.
void LetteringWriter_AddFonts(ARCHIVE_WRITER* w, uint32_t dram, uint32_t ink);
// Blank targets of every lettering index below `count`, three per index, with their mip levels.
void LetteringWriter_AddTargets(ARCHIVE_WRITER* w, int32_t count);
// A texture record and its texels in the archive's second (graphics) block: ARGB, the given
// levels, every level's texels from texel(x, y) of level 0 (levels below repeat the top level's
// texel at twice the position).
void LetteringWriter_AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t width, uint16_t height, uint32_t levels,
                                uint32_t (*texel)(int32_t x, int32_t y, const void* data), const void* data);
