// The team line-up and rotation screens: the six situational line-ups of a club, and the rotation
// (the roster order with each player's planned minutes, main or alternate) that must add up to
// 240 before the screen may be left. One program-wide edit state, rebuilt from the team records on
// every entry, feeds both families and the two line-up lists of the loading screen's in-game form.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct LAYOUT_INSTANCE;

enum : int32_t {
    LINEUP_SETS = 7,               // set 0 the starting five, 1..6 the situational line-ups
    LINEUP_EDIT_ROWS = 2,          // home (or the only team), away
    LINEUP_SET_ALTERNATE = -1,     // the alternate rotation
    LINEUP_LIST_ROWS = 18,         // the rows a list page shows
    LINEUP_SITUATIONAL_ROWS = 12,  // the rows of a situational page
    LINEUP_NO_TICK = -1,
    LINEUP_SITUATIONAL_SETS = 6,
};

struct LINEUP_EDIT_TEAM {
    int32_t count;
    TEAM_RECORD* team;
    PLAYER_RECORD* pages[LINEUP_SETS][TEAM_PLAYER_SLOTS];
};

struct LineupEditState {
    MENU_CONTROLLER* controller;
    int32_t onlineMark;
    int32_t inGame;
    int32_t changed;
    int32_t cardOpen;
    int32_t teamCount;
    LINEUP_EDIT_TEAM rows[LINEUP_EDIT_ROWS];
    PLAYER_RECORD* selected;
    int32_t alternateShown;
    int32_t minutesChanged;
    int32_t teamSwitched;
    // The screens' own list: the shown set (0 main rotation, -1 alternate, 1..6 a line-up), the
    // cursor row and the ticked row of an exchange.
    int32_t set;
    int32_t cursor;
    int32_t ticked;
    int32_t warned;  // the minutes-changed note was shown
};

LineupEditState* LineupEdit_GetState();
// Row `row` of the state for the team: its pages are each set's players first (active players
// only, each once), the other active players in roster order in the gaps, then the inactive ones.
void LineupEdit_BuildTeam(TEAM_RECORD* team, int32_t row);
void LineupEdit_Enter(MENU_CONTROLLER* controller);
// The loading screen's lists: the game's home team in row 0, the away team in row 1.
void LineupEdit_EnterInGame(TEAM_RECORD* home, TEAM_RECORD* away);

// The team a list shows: in-game the row's team; the franchise's active team; the playoffs' user
// team at the cursor; otherwise the league mode's current team.
TEAM_RECORD* LineupList_GetTeam(int32_t row);
// The list's rows: the entry count, at most 12 on the situational pages.
int32_t LineupList_RowCount(int32_t row, int32_t set);
PLAYER_RECORD* LineupList_Entry(int32_t row, int32_t set, int32_t n);
// The row label's text id: injured and able, injured and out, else the place 0..11 or the bench.
uint32_t LineupList_StatusText(int32_t n, const PLAYER_RECORD* player);

// The list's accept on (row, set) at the cursor: a first press ticks the cursor row, a second on
// another row exchanges the two players. The answer is the message to show, 0 for none.
uint32_t LineupEdit_SwapRows(int32_t row, int32_t set, int32_t cursor);
// The same with the list's own tick (the loading screen's two lists each keep one).
uint32_t LineupEdit_SwapRowsOf(int32_t row, int32_t set, int32_t cursor, int32_t* ticked);

// The rotation's minute texts (argument 0..3) and meters (0 the total, 1 what is left).
TEXT_HANDLE Rotation_MinutesText(int32_t argument);
float Rotation_MinutesMeter(int32_t argument);
// Every team the user edits passes Rotation_Validate, asked through the popup on `controller`;
// a failed check shows the rotation's first page again.
int32_t Rotation_Check(MENU_CONTROLLER* controller);
// The rotation screens' navigation button: the league bar, once the check passes.
void Rotation_NavButton(MENU_CONTROLLER* controller);

// The screens' events.
void Lineup_Exit(MENU_CONTROLLER* controller);
void Lineup_OpenPlayerCard(MENU_CONTROLLER* controller);
void Lineup_PointerClick(MENU_CONTROLLER* controller);
void Rotation_Entered(MENU_CONTROLLER* controller);
void Rotation_PageSetup(MENU_CONTROLLER* controller);
void Rotation_Frame(MENU_CONTROLLER* controller);
void Rotation_Back(MENU_CONTROLLER* controller);
void Rotation_Continue(MENU_CONTROLLER* controller);

// The layouts' elements: the list panel, the rotation's two meters.
constexpr NAME_HASH LINEUP_LIST_ELEMENT = Hash_NarrowConst("lineup_list");
constexpr NAME_HASH ROTATION_METER_ELEMENTS[2] = {Hash_NarrowConst("rotation_meter_total"), Hash_NarrowConst("rotation_meter_left")};

// Texts.
enum : uint32_t {
    LINEUP_TEXT_INJURED_ABLE = 0xA8E6DD35u,
    LINEUP_TEXT_INJURED_OUT = 0x09EF4F35u,
    LINEUP_TEXT_BENCH = 0xB4CDDAD5u,
    LINEUP_TEXT_NO_MINUTES_STARTER = 0x078F077Du,
    LINEUP_TEXT_PERIOD = 0x4A9DFDB4u,
    LINEUP_TEXT_MINUTES = 0x00A1D1D6u,
    LINEUP_TEXT_ALTERNATE_TITLE = 0xB36A69A9u,
    LINEUP_TEXT_MAIN_TITLE = 0x76A4DEB9u,
    LINEUP_TEXT_TOO_FEW = 0x77307359u,
    LINEUP_TEXT_MINUTES_NOTE = 0xE0418741u,
    LINEUP_TEXT_FILL = 0x60B84A29u,
    LINEUP_TEXT_GO_BACK = 0x9225C6B5u,
    // The layouts' own headings: the list's columns and the rotation's minute figures.
    LINEUP_TEXT_HEAD_NUMBER = 0x4C4E5501u,
    LINEUP_TEXT_HEAD_NAME = 0x4C4E5503u,
    LINEUP_TEXT_HEAD_PLACE = 0x4C4E5505u,
    LINEUP_TEXT_HEAD_POSITION = 0x4C4E5507u,
    LINEUP_TEXT_HEAD_MINUTES = 0x4C4E5509u,
    LINEUP_TEXT_HEAD_PERIOD = 0x4C4E550Bu,
    LINEUP_TEXT_HEAD_TOTAL = 0x4C4E550Du,
    LINEUP_TEXT_HEAD_LEFT = 0x4C4E550Fu,
    LINEUP_TEXT_HEAD_PLAYER = 0x4C4E5511u,
};
extern const uint32_t LINEUP_TEXT_PLACES[12];
extern const uint32_t LINEUP_TEXT_SET_TITLES[6];

extern const MENU_DEFINITION TeamLineupMenu;
extern const MENU_DEFINITION TeamRotationMenu;
extern const MENU_DEFINITION TeamRotationMenu_Franchise;
extern const MENU_DEFINITION TeamRotationMenu_Playoffs;
