#include "basketball/code/lettering.h"

#include <cstdio>
#include <cstring>

#include "basketball/code/ai/drillchal.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"

namespace {

UNIFORM_RESOURCE_HANDLER g_handler;

// The characters 0xC0 to 0xFF of the name font as the letter whose glyph they draw; '.' has none.
constexpr char kAccented[64 + 1] =
    "AAAAAA.CEEEEIIII"  // C0-CF
    ".NOOOOO..UUUUYBB"  // D0-DF: thorn and sharp s draw as B
    "AAAAAA.CEEEEIIII"  // E0-EF
    ".NOOOOO.OUUUUYPY";  // F0-FF: o with stroke as O, thorn as P
static_assert(sizeof(kAccented) == 65);

int32_t Down4(int32_t v) { return v & ~3; }

const GLYPH_ENTRY* Entry(const GLYPH_TABLE* glyphs, int32_t n)
{
  return glyphs != nullptr && glyphs->entries != nullptr && n >= 0 && n < glyphs->count ? &glyphs->entries[n] : nullptr;
}

int32_t WidthOf(const GLYPH_TABLE* glyphs, int32_t n)
{
  const GLYPH_ENTRY* e = Entry(glyphs, n);
  return e != nullptr ? e->width : 0;
}

int32_t Length(const char16_t* text)
{
  int32_t n = 0;
  while (text != nullptr && text[n] != 0 && n < LETTERING_NAME_CHARS) ++n;
  return n;
}

// The target's background: the font's first texel, transparent.
uint32_t Background(const TEXTURE_RECORD* font) { return Texture_ReadTexel(font, 0, 0, 0, 0, 0, 0) & 0x00FFFFFFu; }

void CopyGlyph(TEXTURE_RECORD* target, int32_t x, const TEXTURE_RECORD* font, const GLYPH_ENTRY* g, int32_t levels)
{
  Texture_CopyRectMips(target, x, 0, font, g->x, 0, Down4(g->width + 3), font->height, 0, levels);
}

// Only a texture the texture handler bound has texels to read and write.
TEXTURE_RECORD* Usable(void* resource)
{
  auto* t = static_cast<TEXTURE_RECORD*>(resource);
  return t != nullptr && t->pixels != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

// The drawn texels go to the device; the record keeps its memory copy, so that a later lettering
// (the player editor's) still has texels to draw into.
void Commit(TEXTURE_RECORD* target)
{
  Texture_BuildMips(target);
  Texture_KeepMemoryCopy(target);
  Texture_RequestUpload(target);
}

// Of a record's two names, the long one when it is short enough, else the short form.
void CopyPreferred(char16_t* out, const char16_t* full, const char16_t* shortForm)
{
  const char16_t* name = full != nullptr && Length(full) < 10 ? full : shortForm;
  for (int32_t i = 0; name != nullptr && name[i] != 0 && i < LETTERING_NAME_CHARS; ++i) out[i] = name[i];
}

TEXTURE_RECORD* FindTarget(const char* stem, int32_t index)
{
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d", stem, index);
  return Usable(PlayerLoader_FindResourceByHash(nullptr, PLAYER_SCOPE_ANY, PLAYER_TEXTURE_TYPE, Hash_Narrow(name)));
}

}  // namespace

int32_t UNIFORM_RESOURCE_HANDLER::Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) { return 1; }

void Uniform_RegisterResourceHandler()
{
  if (g_handler.next != &g_handler) return;
  ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

void Uniform_UnregisterResourceHandler() { ResourceHandler_Unlink(&g_handler); }

int32_t Lettering_GlyphOf(char16_t c)
{
  if (c == u'\'') return LETTERING_GLYPH_APOSTROPHE;
  if (c == u'-') return LETTERING_GLYPH_HYPHEN;
  if (c >= u'A' && c <= u'Z') return LETTERING_GLYPH_A + (c - u'A');
  if (c >= u'a' && c <= u'z') return LETTERING_GLYPH_A + (c - u'a');
  if (c >= 0xC0 && c <= 0xFF && kAccented[c - 0xC0] != '.') return LETTERING_GLYPH_A + (kAccented[c - 0xC0] - 'A');
  return -1;
}

int32_t Lettering_JerseyNumber(const PLAYER_RECORD* player)
{
  if (player == nullptr) return 0;
  uint16_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(player) + 48, sizeof word);
  return (word >> 7) & 0x7F;
}

int32_t Lettering_FindFont(const GAME_PLAYER* player, NAME_HASH font, TEXTURE_RECORD** texture, GLYPH_TABLE* glyphs)
{
  if (texture != nullptr) *texture = nullptr;
  if (glyphs != nullptr) *glyphs = GLYPH_TABLE{nullptr, 0};
  PLAYERLOADER* loader = player != nullptr ? player->loader : nullptr;
  TEXTURE_RECORD* t = Usable(PlayerLoader_FindResourceByHash(loader, PLAYER_SCOPE_FONT, PLAYER_TEXTURE_TYPE, font));
  uint8_t* block = nullptr;
  const uint32_t size = PlayerLoader_FindResourceExtent(loader, PLAYER_SCOPE_FONT, GLYPH_TABLE_TYPE, font, &block);
  if (t == nullptr || block == nullptr || size < sizeof(GLYPH_ENTRY)) return 0;
  if (texture != nullptr) *texture = t;
  if (glyphs != nullptr) *glyphs = GLYPH_TABLE{reinterpret_cast<const GLYPH_ENTRY*>(block), static_cast<int32_t>(size / sizeof(GLYPH_ENTRY))};
  return 1;
}

int32_t Lettering_MeasureText(const GLYPH_TABLE* glyphs, const char16_t* text, int32_t spacing)
{
  const int32_t n = Length(text);
  int32_t width = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t g = text[i] == u' ' ? LETTERING_GLYPH_HYPHEN : Lettering_GlyphOf(text[i]);
    if (Entry(glyphs, g) == nullptr) continue;
    width += Down4(spacing + WidthOf(glyphs, g) + 3);
  }
  return width - spacing;
}

int32_t Lettering_DrawText(const char16_t* text, const TEXTURE_RECORD* font, const GLYPH_TABLE* glyphs,
                           TEXTURE_RECORD* target, uint32_t background)
{
  if (target == nullptr || target->pixels == nullptr) return 1;
  Texture_FillArgb(target, background, 0);
  const int32_t W = target->width;
  const int32_t n = Length(text);
  if (n == 0 || font == nullptr) {
    Commit(target);
    return 1;
  }
  int32_t s = 25 - Lettering_MeasureText(glyphs, text, 0) / n;
  if (s < 1) s = 1;
  int32_t width = Lettering_MeasureText(glyphs, text, s);
  if (width > W - 10) {
    s = 25;
    width = Lettering_MeasureText(glyphs, text, s);
    // Each step shrinks the gaps by the excess shared among them; a name of one or two letters
    // has no gaps to share it, so it takes the whole excess at once.
    const int32_t gaps = n > 2 ? n - 2 : 1;
    for (int32_t step = 0; step < 3 && width > W - 10; ++step) {
      s -= ((width - (W - 10)) + gaps) / gaps;
      width = Lettering_MeasureText(glyphs, text, s);
    }
  }
  int32_t x = (W - width) / 2;
  for (int32_t i = 0; i < n; ++i) {
    if (text[i] == u' ') {
      x += Down4(s + WidthOf(glyphs, LETTERING_GLYPH_HYPHEN) + 3);
      continue;
    }
    const GLYPH_ENTRY* g = Entry(glyphs, Lettering_GlyphOf(text[i]));
    if (g == nullptr) continue;
    CopyGlyph(target, x, font, g, 1);
    x += Down4(s + g->width + 3);
  }
  Commit(target);
  return 1;
}

void Lettering_DrawNumber(int32_t number, const TEXTURE_RECORD* font, const GLYPH_TABLE* glyphs, TEXTURE_RECORD* target)
{
  if (target == nullptr || target->pixels == nullptr || font == nullptr) return;
  // The field holds up to 127; 100 and above keep their last two digits, both drawn.
  if (number < 0) number = 0;
  const int32_t tens = number / 10 % 10;
  const int32_t units = number % 10;
  const bool drawTens = number >= 100 || tens != 0;
  const GLYPH_ENTRY* t = drawTens ? Entry(glyphs, tens) : nullptr;
  const GLYPH_ENTRY* u = Entry(glyphs, units);
  const int32_t a = t != nullptr ? t->width : 0;
  const int32_t c = u != nullptr ? u->width : 0;
  Texture_FillArgb(target, Background(font), 0);
  int32_t x = (target->width - c - a) / 2;
  if (t != nullptr) {
    CopyGlyph(target, x, font, t, 0);
    x += Down4(a + 5);
  }
  if (u != nullptr) CopyGlyph(target, x, font, u, 0);
  Commit(target);
}

void Lettering_JerseyNameText(const GAME_PLAYER* player, char16_t out[LETTERING_NAME_CHARS + 1])
{
  for (int32_t i = 0; i <= LETTERING_NAME_CHARS; ++i) out[i] = 0;
  if (player == nullptr) return;
  if (!DrillChal_IsActive()) {
    const char16_t* name = player->copy.lastName;
    for (int32_t i = 0; name != nullptr && name[i] != 0 && i < LETTERING_NAME_CHARS; ++i) out[i] = name[i];
    return;
  }
  // A drill challenge letters the record that stands for the player: his team's, else the
  // participant who plays him; nothing when neither is found.
  const PLAYER_RECORD* roster = player->rosterPlayer != nullptr ? player->rosterPlayer : &player->copy;
  if (const TEAM_RECORD* team = Game_GetTeamOfPlayer(roster)) {
    CopyPreferred(out, team->name1, team->name2);
    return;
  }
  const CHALLENGE_SESSION* session = DrillChal_GetSession();
  for (int32_t i = 0; session != nullptr && i < DrillChal_GetParticipantCount() && i < CHALLENGE_PARTICIPANTS; ++i) {
    if (DrillChal_GetParticipantPlayerId(session, i) != roster->playerId) continue;
    // A participant has one name: it is its own short form.
    CopyPreferred(out, session->names[i], session->names[i]);
    return;
  }
}

void Lettering_ApplyToPlayer(GAME_PLAYER* player, int32_t index)
{
  if (player == nullptr) return;
  TEXTURE_RECORD* font = nullptr;
  GLYPH_TABLE glyphs;
  player->textures[LETTERING_TARGET_NAME] = nullptr;
  if (Lettering_FindFont(player, LETTERING_NAME_FONT, &font, &glyphs)) {
    TEXTURE_RECORD* target = FindTarget("jerseyname", index);
    player->textures[LETTERING_TARGET_NAME] = target;
    if (target != nullptr) {
      char16_t text[LETTERING_NAME_CHARS + 1];
      Lettering_JerseyNameText(player, text);
      Lettering_DrawText(text, font, &glyphs, target, Background(font));
    }
  }
  const int32_t number = Lettering_JerseyNumber(&player->copy);
  const struct {
    NAME_HASH font;
    const char* stem;
    int32_t slot;
  } numbers[2] = {{LETTERING_NUMBER_FONT, "jerseynum", LETTERING_TARGET_NUMBER},
                  {LETTERING_SHORTS_FONT, "shortsnum", LETTERING_TARGET_SHORTS}};
  for (const auto& n : numbers) {
    player->textures[n.slot] = nullptr;
    if (!Lettering_FindFont(player, n.font, &font, &glyphs)) continue;
    TEXTURE_RECORD* target = FindTarget(n.stem, index);
    player->textures[n.slot] = target;
    if (target != nullptr) Lettering_DrawNumber(number, font, &glyphs, target);
  }
}
