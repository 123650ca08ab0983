// Uniform lettering: each player's name across the back of his jersey and his number on the
// jersey and the shorts, drawn at load time into three blank textures of his lettering index
// from the uniform's fonts (a glyph texture and a glyph table of each glyph's column and width).
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

struct GAME_PLAYER;
struct PLAYER_RECORD;
struct TEXTURE_RECORD;

enum : uint32_t {
  GLYPH_TABLE_TYPE = 0x68B693B2u,
  LETTERING_NAME_FONT = 0xF2334940u,
  LETTERING_NUMBER_FONT = 0x3E0620F6u,
  LETTERING_SHORTS_FONT = 0xBFB5D03Eu,
};
enum : int32_t {
  LETTERING_NAME_CHARS = 32,
  LETTERING_TARGET_NAME = 0,  // the player data's three textures, in this order
  LETTERING_TARGET_NUMBER = 1,
  LETTERING_TARGET_SHORTS = 2,
  LETTERING_GLYPH_APOSTROPHE = 0,
  LETTERING_GLYPH_HYPHEN = 1,  // also the width of a space
  LETTERING_GLYPH_A = 2,
  LETTERING_NAME_GLYPHS = 28,
  LETTERING_NUMBER_GLYPHS = 10,
};

// A stored glyph: its left column in the font texture and its width; the height is the texture's.
struct GLYPH_ENTRY {
  uint16_t x;
  uint16_t width;
};
static_assert(sizeof(GLYPH_ENTRY) == 4);

// A glyph table as found: its entries and how many whole entries its block holds (a shorter
// table than the font needs has no glyph for the entries it lacks).
struct GLYPH_TABLE {
  const GLYPH_ENTRY* entries;
  int32_t count;
};

// Glyph tables are used as stored: their load has nothing to do.
class UNIFORM_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
  UNIFORM_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(GLYPH_TABLE_TYPE) {}
  int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
void Uniform_RegisterResourceHandler();
void Uniform_UnregisterResourceHandler();

// The name font's entry of a character (upper and lower case and the accented letters share
// their letter's glyph); -1 when it has none (digits, the space, codes above 255).
int32_t Lettering_GlyphOf(char16_t c);
// The jersey number of a roster record: the 7-bit field at bits 7-13 of the word at byte 48.
int32_t Lettering_JerseyNumber(const PLAYER_RECORD* player);

// Both halves of a font in the player's lettering-font scope; 1 only when both are there.
int32_t Lettering_FindFont(const GAME_PLAYER* player, NAME_HASH font, TEXTURE_RECORD** texture, GLYPH_TABLE* glyphs);
// The width DrawText uses for a name at a spacing.
int32_t Lettering_MeasureText(const GLYPH_TABLE* glyphs, const char16_t* text, int32_t spacing);
// Fills the target with the background colour and draws the name centred; 1.
int32_t Lettering_DrawText(const char16_t* text, const TEXTURE_RECORD* font, const GLYPH_TABLE* glyphs,
                           TEXTURE_RECORD* target, uint32_t background);
// A centred one- or two-digit number: 100 and above show their last two digits ("00" for 100).
void Lettering_DrawNumber(int32_t number, const TEXTURE_RECORD* font, const GLYPH_TABLE* glyphs, TEXTURE_RECORD* target);
// The name his jersey carries (at most 32 characters, the rest zero): his own last name; in a
// drill challenge the long name of his team's record when under ten characters, else its short
// one, or the name of the participant who plays him, or none.
void Lettering_JerseyNameText(const GAME_PLAYER* player, char16_t out[LETTERING_NAME_CHARS + 1]);
// Draws the player's three lettering textures of lettering index `index` (0-23 in a game) and
// keeps them in his player data; a missing font or target leaves that texture null.
void Lettering_ApplyToPlayer(GAME_PLAYER* player, int32_t index);
