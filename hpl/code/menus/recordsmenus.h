// The records screens: the league's records book (single-game, playoff-game, season and career
// marks) and each league team's book of game marks, with holder, date and value, over the list
// widget; the user may wipe the league-wide rows, one team's rows or the whole book.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Static text ids of the screens (the text tables hold the wording).
enum : uint32_t {
    RECORDS_TEXT_LEAGUE_TITLE = 0x3D1A0F01u,
    RECORDS_TEXT_TEAM_TITLE = 0x3D1A0F03u,
    RECORDS_TEXT_PLACEHOLDER = 0x3D1A0F05u,       // a row with no date
    RECORDS_TEXT_DATE_MONTH_FIRST = 0x3D1A0F07u,  // month, day, year
    RECORDS_TEXT_DATE_DAY_FIRST = 0x3D1A0F09u,    // the same arguments, the day first
    RECORDS_TEXT_HOLDER = 0x3D1A0F0Bu,            // first name, last name
    RECORDS_TEXT_PLAYOFF_NAME = 0x3D1A0F0Du,      // a playoff game record: the category's name
    RECORDS_TEXT_HEADER_RECORD = 0x3D1A0F0Fu,
    RECORDS_TEXT_HEADER_HOLDER = 0x3D1A0F11u,
    RECORDS_TEXT_HEADER_DATE = 0x3D1A0F13u,
    RECORDS_TEXT_HEADER_VALUE = 0x3D1A0F15u,
    RECORDS_TEXT_RESET_LEAGUE = 0x3D1A0F17u,      // the yes/no question over the league-wide rows
    RECORDS_TEXT_RESET_MESSAGE = 0x3D1A0F19u,     // the title and question over a team's rows
    RECORDS_TEXT_RESET_CANCEL = 0x3D1A0F1Bu,
    RECORDS_TEXT_RESET_TEAM = 0x3D1A0F1Du,
    RECORDS_TEXT_RESET_ALL = 0x3D1A0F1Fu,
};

// The team reset popup's option values.
enum : int32_t {
    RECORDS_RESET_THIS_TEAM = 0,
    RECORDS_RESET_CANCEL = 1,
    RECORDS_RESET_ALL = 2,
};

enum : int32_t {
    RECORDS_TEAM_ROWS = 20,  // a team's game and playoff-game categories
};

// The cells of one row of a kind's category in a table (a team index, or 30 league-wide).
// Value: the row's value in its category's format. Date: a season record's "Y-(Y+1)" (two digits
// after the dash), the placeholder for a season without a year and for every career record, a
// game record's date in the regional short form when year, month and day are all set, else the
// placeholder. Holder: first and last name, empty when the row has none.
TEXT_HANDLE* RecordsCell_Value(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table);
TEXT_HANDLE* RecordsCell_Date(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table);
TEXT_HANDLE* RecordsCell_Holder(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table);

// Entering a records screen: outside franchise mode the book starts over from its defaults (only
// the franchise keeps records); in franchise mode it is left as it is.
void RecordsMenu_Refresh(MENU_CONTROLLER* menu);
// The reset asked on a records screen showing the table (30: the league-wide rows, by a yes/no
// question; a team: this team, all or cancel); the focused list is refreshed after a reset.
void RecordsMenu_ResetRecords(MENU_CONTROLLER* menu, int32_t table);
// The table the team records screen's focused list shows (-1 when none).
int32_t RecordsMenu_GetTeamTable(MENU_CONTROLLER* menu);

// The user-record save screens' name line (their layout-ready event): with a game loaded and a
// profile bound to the screen's pad, page text 19 shows that profile's name.
void UserRecordSave_ShowName(MENU_CONTROLLER* menu);
// The user-record save and load screens' exit: a chosen profile left without a name is dropped
// from the screens and its slot freed.
void UserRecord_DropUnnamed(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION HPLRecordsMenu;
extern const MENU_DEFINITION HPLRecordsMenu_HPLdotcom;
extern const MENU_DEFINITION TeamRecordsMenu;
extern const MENU_DEFINITION TeamRecordsMenu_HPLdotcom;
