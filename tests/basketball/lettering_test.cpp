// Uniform lettering on in-memory textures: the character map, the name's measure and spacing,
// centred numbers, clipped glyphs, short glyph tables and the rebuilt mip levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basketball/code/lettering.h"
#include "basketball/code/ai/drillchal.h"
#include "common/code/roster/rosterdata.h"
#include "basketball/code/gamedata.h"
#include "tools/roster/rosterwriter.h"
#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tests/support/memory_texture.h"
#include "tools/game/letteringwriter.h"

namespace {

constexpr uint32_t kBackground = 0xFF203040u;

// An ARGB texture over its own memory.
using TEXTURE = MEMORY_TEXTURE;

// A font whose glyph n is `widths[n]` texels wide, drawn in colour 0xFF000000 + n + 1, each in
// a 64-texel column of its own; texel (0, 0) is the background.
struct FONT {
  explicit FONT(std::vector<uint16_t> widths) : texture(64 * static_cast<uint32_t>(widths.size() + 1), 4, 1)
  {
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < texture.t.width; ++x) Texture_WriteTexelRaw(&texture.t, kBackground, x, y, 0, 0, 0);
    for (size_t n = 0; n < widths.size(); ++n) {
      const uint16_t x0 = static_cast<uint16_t>(64 * (n + 1));
      entries.push_back({x0, widths[n]});
      for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < widths[n]; ++x)
          Texture_WriteTexelRaw(&texture.t, 0xFF000000u + static_cast<uint32_t>(n) + 1, x0 + x, y, 0, 0, 0);
    }
    table = GLYPH_TABLE{entries.data(), static_cast<int32_t>(entries.size())};
  }
  TEXTURE texture;
  std::vector<GLYPH_ENTRY> entries;
  GLYPH_TABLE table;
};

uint32_t Ink(int32_t glyph) { return 0xFF000000u + static_cast<uint32_t>(glyph) + 1; }

// The first column of the top row that holds a glyph's colour, -1 when none.
int32_t FirstColumnOf(const TEXTURE& target, int32_t glyph)
{
  for (uint32_t x = 0; x < target.t.width; ++x)
    if (target.At(x) == Ink(glyph)) return static_cast<int32_t>(x);
  return -1;
}

TEST(LetteringTest, TheNameFontMapsCaseAndAccentsOntoTheCapitals)
{
  struct CASE {
    char16_t c;
    int32_t glyph;
  };
  const CASE cases[] = {
      {u'\'', 0}, {u'-', 1},    {u'A', 2},    {u'a', 2},    {u'Z', 27},   {u'z', 27},   {0xC0, 2},  {0xE5, 2},
      {0xC7, 4},  {0xE7, 4},    {0xC9, 6},    {0xEF, 10},   {0xD1, 15},   {0xF1, 15},   {0xF6, 16}, {0xF8, 16},
      {0xDC, 22}, {0xDD, 26},   {0xFF, 26},   {0xDE, 3},    {0xDF, 3},    {0xFE, 17},   {u'0', -1}, {u' ', -1},
      {u'.', -1}, {0xC6, -1},   {0xD8, -1},   {0xD7, -1},   {0x100, -1},  {0x0416, -1},
  };
  for (const CASE& c : cases) EXPECT_EQ(Lettering_GlyphOf(c.c), c.glyph) << std::hex << static_cast<int>(c.c);
}

TEST(LetteringTest, TheMeasureRoundsEachAdvanceToFourTexelsAndCountsSpacesAsHyphens)
{
  std::vector<uint16_t> widths(28, 9);
  widths[LETTERING_GLYPH_HYPHEN] = 5;
  FONT font(widths);
  // Two 9-texel letters at spacing 6: (6 + 9 + 3) rounded down is 16 each, less one spacing.
  EXPECT_EQ(Lettering_MeasureText(&font.table, u"AB", 6), 16 + 16 - 6);
  // The space is the hyphen's width plus the spacing: (6 + 5 + 3) & ~3 = 12; digits add nothing.
  EXPECT_EQ(Lettering_MeasureText(&font.table, u"A B7", 6), 16 + 12 + 16 - 6);
  EXPECT_EQ(Lettering_MeasureText(&font.table, u"A-B", 6), Lettering_MeasureText(&font.table, u"A B", 6));
}

TEST(LetteringTest, NumbersAreCentredAndHundredAndAboveShowTheirLastTwoDigits)
{
  const std::vector<uint16_t> widths = {12, 6, 12, 12, 12, 12, 12, 10, 12, 12};
  FONT font(widths);
  TEXTURE target(64, 4, 1);
  struct CASE {
    int32_t number;
    int32_t tens, units;  // -1: not drawn
  };
  const CASE cases[] = {{7, -1, 7}, {10, 1, 0}, {100, 0, 0}, {105, 0, 5}, {127, 2, 7}, {0, -1, 0}};
  for (const CASE& c : cases) {
    Lettering_DrawNumber(c.number, &font.texture.t, &font.table, &target.t);
    const int32_t a = c.tens >= 0 ? widths[c.tens] : 0;
    const int32_t x = (64 - widths[c.units] - a) / 2;
    if (c.tens >= 0) {
      EXPECT_EQ(target.At(x), Ink(c.tens)) << c.number << ": the tens digit first";
      EXPECT_EQ(target.At(x + ((a + 5) & ~3)), Ink(c.units)) << c.number;
    } else {
      EXPECT_EQ(target.At(x), Ink(c.units)) << c.number << " is one digit, centred";
      EXPECT_EQ(target.At(x - 1), kBackground & 0x00FFFFFFu) << c.number;
    }
    EXPECT_EQ(target.At(0), kBackground & 0x00FFFFFFu) << "the fill is the font's first texel, transparent";
  }
}

TEST(LetteringTest, ATooWideNameShrinksItsSpacingAndIsCentred)
{
  FONT font(std::vector<uint16_t>(28, 8));
  TEXTURE target(128, 4, 2);
  // Ten letters: spacing 17 gives 263 > 118; from 25 (335) one step of (217 + 8) / 8 gives -3,
  // and the name is 83 wide: letters 8 apart from (128 - 83) / 2.
  Lettering_DrawText(u"ABCDEFGHIJ", &font.texture.t, &font.table, &target.t, 0x00112233u);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(FirstColumnOf(target, LETTERING_GLYPH_A + i), 22 + 8 * i) << i;
  EXPECT_EQ(target.At(0), 0x00112233u);
  // The lower level is rebuilt from the top: 2 x 2 averages.
  EXPECT_EQ(target.At(11, 0, 1), Ink(LETTERING_GLYPH_A));

  // Lower case and accents draw the capitals' glyphs.
  Lettering_DrawText(u"b\u00e9", &font.texture.t, &font.table, &target.t, 0);
  EXPECT_GE(FirstColumnOf(target, LETTERING_GLYPH_A + 1), 0);
  EXPECT_GT(FirstColumnOf(target, LETTERING_GLYPH_A + 4), FirstColumnOf(target, LETTERING_GLYPH_A + 1));
}

TEST(LetteringTest, OneWideLetterAndShortTablesStayInBounds)
{
  // A single 40-texel letter in a 16-texel target has no gaps to shrink: it is drawn from left
  // of the edge, clipped, after at most three steps.
  std::vector<uint16_t> widths(28, 40);
  FONT wide(widths);
  TEXTURE small(16, 4, 1);
  EXPECT_EQ(Lettering_DrawText(u"W", &wide.texture.t, &wide.table, &small.t, 0), 1);
  EXPECT_EQ(small.At(0), Ink(LETTERING_GLYPH_A + 22));
  EXPECT_EQ(small.At(15), Ink(LETTERING_GLYPH_A + 22));

  // A table of five entries has no Z and no digit past 4: those draw nothing.
  FONT shortFont(std::vector<uint16_t>(5, 8));
  TEXTURE target(64, 4, 1);
  Lettering_DrawText(u"ZZ", &shortFont.texture.t, &shortFont.table, &target.t, 0x00ABCDEFu);
  for (uint32_t x = 0; x < 64; ++x) ASSERT_EQ(target.At(x), 0x00ABCDEFu) << x;
  Lettering_DrawNumber(9, &shortFont.texture.t, &shortFont.table, &target.t);
  for (uint32_t x = 0; x < 64; ++x) ASSERT_EQ(target.At(x), kBackground & 0x00FFFFFFu) << x;
  // An empty name leaves the fill; a name past 32 characters is cut to them.
  Lettering_DrawText(u"", &shortFont.texture.t, &shortFont.table, &target.t, 0x00000001u);
  EXPECT_EQ(target.At(30), 0x00000001u);
  const std::u16string longName(40, u'A');
  EXPECT_EQ(Lettering_MeasureText(&shortFont.table, longName.c_str(), 0), 32 * 8);
}

TEST(LetteringTest, TheWritersFontsCoverEveryGlyphInsideTheirTexture)
{
  for (bool names : {true, false}) {
    const std::vector<uint8_t> table = LetteringWriter_GlyphTable(names);
    ASSERT_EQ(table.size(), (names ? 28u : 10u) * sizeof(GLYPH_ENTRY));
    const auto* e = reinterpret_cast<const GLYPH_ENTRY*>(table.data());
    for (size_t i = 0; i + 1 < table.size() / sizeof(GLYPH_ENTRY); ++i) {
      EXPECT_GT(e[i].width, 0) << i;
      EXPECT_EQ(e[i].x % 4, 0) << i;
      EXPECT_LE(e[i].x + ((e[i].width + 3) & ~3), e[i + 1].x) << "glyph " << i << " ends before the next";
    }
  }
}

// The jersey's name: his own last name, cut to 32 characters; in a drill challenge the record that
// stands for him: his team's long name under ten characters, else its short one, or the name of
// the participant who plays him, or nothing.
TEST(LetteringTest, TheJerseyNameIsHisOwnOrInADrillChallengeHisTeamsOrHisParticipants)
{
  ROSTER_WRITER w;
  w.SetCount(ROSTER_TABLE_PLAYERS, 2);
  w.SetCount(ROSTER_TABLE_TEAMS, 2);
  const char16_t* const names[2][2] = {{u"City 5", u"C5"}, {u"Metropolis Town", u"MT"}};
  for (int32_t t = 0; t < 2; ++t) {
    TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
    team->teamId = static_cast<uint16_t>(t + 1);
    team->playerCount = 1;
    w.RefRecord(ROSTER_TABLE_TEAMS, t, 0, ROSTER_TABLE_PLAYERS, t);
    w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, t)->playerId = static_cast<uint16_t>(t + 1);
    w.RefString(ROSTER_TABLE_TEAMS, t, 144, w.AddString(names[t][0]));
    w.RefString(ROSTER_TABLE_TEAMS, t, 148, w.AddString(names[t][1]));
  }
  Roster_Init();
  std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
  ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
  auto Name = [](const GAME_PLAYER& p) {
    char16_t text[LETTERING_NAME_CHARS + 1];
    Lettering_JerseyNameText(&p, text);
    return std::u16string(text);
  };
  GAME_PLAYER player{};
  const std::u16string longName(40, u'Q');
  player.copy.lastName = const_cast<char16_t*>(longName.c_str());
  DrillChal_Reset();
  EXPECT_EQ(Name(player), std::u16string(32, u'Q')) << "his own name, cut";

  DrillChal_SetActive(1);
  for (int32_t t = 0; t < 2; ++t) {
    player.rosterPlayer = Roster_GetTeam(t)->players[0];
    EXPECT_EQ(Name(player), t == 0 ? u"City 5" : u"MT") << "team " << t;
  }
  // A player of no team: the participant who plays him, by his player id.
  PLAYER_RECORD free{};
  free.playerId = 42;
  player.rosterPlayer = &free;
  CHALLENGE_SESSION* session = DrillChal_GetSession();
  session->players[0] = 41;
  EXPECT_EQ(Name(player), u"") << "nobody plays him";
  session->players[0] = 42;
  const std::u16string participant = u"Annabelle Lee";
  for (size_t i = 0; i <= participant.size(); ++i) session->names[0][i] = participant.c_str()[i];
  EXPECT_EQ(Name(player), participant) << "a participant's one name is its own short form";
  DrillChal_Reset();
  DrillChal_SetActive(0);
  session->players[0] = 0;
  session->names[0][0] = 0;
  Roster_Shutdown();
}

// The glyph handler is on the engine's list once however often it is registered, and off it after
// the unregister (the program's exit steps), ready to be registered again.
TEST(LetteringTest, TheGlyphHandlerIsListedOnceAndLeavesTheListOnItsUnregister)
{
  auto Listed = [] {
    int32_t n = 0;
    ZQRESOURCEHANDLER* head = &Resource_GetGlobal()->handlers;
    for (ZQRESOURCEHANDLER* h = head->next; h != nullptr && h != head; h = h->next) n += h->type == GLYPH_TABLE_TYPE ? 1 : 0;
    return n;
  };
  Uniform_UnregisterResourceHandler();
  EXPECT_EQ(Listed(), 0);
  Uniform_RegisterResourceHandler();
  Uniform_RegisterResourceHandler();
  EXPECT_EQ(Listed(), 1);
  Uniform_UnregisterResourceHandler();
  EXPECT_EQ(Listed(), 0);
  Uniform_RegisterResourceHandler();
  EXPECT_EQ(Listed(), 1) << "registered again";
}

}  // namespace
