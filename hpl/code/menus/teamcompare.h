// The running game's two information screens: the team comparison (three team ratings, names and
// logos, and eighteen rows of game statistics between the away and the home value) and the game
// cast (one chosen team's players with their game statistics). The comparison rows' values, the
// display kinds and the rating percentages are also the in-game rows the team statistics show.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

enum : int32_t {
    TEAMCOMPARE_ROWS = 23,        // the in-game comparison rows
    TEAMCOMPARE_SCREEN_ROWS = 18, // the rows the comparison screen shows
    TEAMCOMPARE_HEADER_CELLS = 10,
    TEAMCOMPARE_CELLS = 64,       // value cells; the two logo cells come after
    TEAMCOMPARE_KIND_NUMBER = 0,
    TEAMCOMPARE_KIND_PERCENT = 2,
    TEAMCOMPARE_KIND_TIME = 4,
    TEAMCOMPARE_KIND_FRACTION = 5,
    TEAMCOMPARE_KIND_NOTHING = 6,
};

struct TEAMCOMPARE_ROW {
    int32_t stat;     // team statistic id
    int32_t kind;     // display kind 0..6
    uint32_t label;   // text id
};
extern const TEAMCOMPARE_ROW TEAMCOMPARE_ROW_TABLE[TEAMCOMPARE_ROWS];

// A value in a display kind: 0 whole, 2 per cent of a share, 4 hours, minutes and seconds, 5 a
// share (fixed texts at 1 or more and at 0 or less), 6 nothing, 1 and 3 one decimal; a kind outside
// 0..6 the empty text.
TEXT_HANDLE* TeamCompare_FormatValue(TEXT_HANDLE* out, float value, int32_t kind);
// A comparison row's value of the away or the home team of the game; empty outside the rows.
TEXT_HANDLE* TeamCompare_AwayCell(TEXT_HANDLE* out, int32_t row);
TEXT_HANDLE* TeamCompare_HomeCell(TEXT_HANDLE* out, int32_t row);
// Two rows' values as made-attempted; empty when the first row is not a count.
TEXT_HANDLE* TeamCompare_AwayPairCell(TEXT_HANDLE* out, int32_t first, int32_t second);
TEXT_HANDLE* TeamCompare_HomePairCell(TEXT_HANDLE* out, int32_t first, int32_t second);
TEXT_HANDLE* TeamCompare_RowLabel(TEXT_HANDLE* out, int32_t row);
// A team rating as a whole per cent, held to 100; the placeholder below 0.01.
TEXT_HANDLE* TeamCompare_RatingText(TEXT_HANDLE* out, float rating);
// Cell 0..63 of the comparison screen: the header's ten, then three a row (away, label, home).
TEXT_HANDLE* TeamCompare_Cell(TEXT_HANDLE* out, int32_t cell);
// The comparison row a screen row shows (for its pairs, the first of the two); -1 outside.
int32_t TeamCompare_ScreenRowSource(int32_t screenRow, int32_t* pairSecond);

extern const LAYOUT_CALLBACK_TABLE TeamCompare_LayoutCallbacks;
extern const MENU_DEFINITION TeamComparisonMenu;

// ---- The game cast ----
// The game's home (away) team chosen, and the cast screen in place of the menus above the base.
void GameCast_OpenHome(MENU_CONTROLLER* menu);
void GameCast_OpenAway(MENU_CONTROLLER* menu);
// The quick-navigation entry: only in a special-event game of sub-type 1; no team chosen, the
// screen pushed over a nested flow or in place of the menus above the base.
void GameCast_OpenFromNav(MENU_CONTROLLER* menu);
// The chosen team; null for the list's own default.
TEAM_RECORD* GameCast_GetTeam();
void GameCast_Reset();

extern const MENU_DEFINITION PlayerStats_GameCastMenu;
