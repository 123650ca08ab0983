// The league's records book: single-game records of every league team and of the whole league
// for the regular season and the playoffs, single-season and career records, and the longest
// winning streak. Holders are the roster's name strings; the book starts from built-in defaults.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    RECORDS_KIND_GAME = 0,
    RECORDS_KIND_PLAYOFF_GAME = 1,
    RECORDS_KIND_SEASON = 2,
    RECORDS_KIND_CAREER = 3,
    RECORDS_GAME_CATEGORIES = 10,
    RECORDS_SEASON_CATEGORIES = 21,
    RECORDS_TEAM_TABLES = 30,
    RECORDS_LEAGUE_TABLE = 30,
    RECORDS_SAVE_SIZE = 13240,
};

// The static text ids of the book's kinds, units and categories (the text tables hold the wording).
// A unit text is the format of a value of its categories.
enum : uint32_t {
    RECORDS_TEXT_KIND_FIRST = 0x3D1A0B01u,  // + 2 x kind
    RECORDS_TEXT_UNIT_COUNT = 0x3D1A0C51u,
    RECORDS_TEXT_UNIT_PER_GAME = 0x3D1A0C53u,
    RECORDS_TEXT_UNIT_PERCENT = 0x3D1A0C55u,
    RECORDS_TEXT_UNIT_STEALS_PER_GAME = 0x3D1A0C57u,
    RECORDS_TEXT_GAME_FIRST = 0x3D1A0D01u,    // + 2 x game category
    RECORDS_TEXT_SEASON_FIRST = 0x3D1A0E01u,  // + 2 x season (and career) category
};
constexpr uint32_t RecordsText_Kind(int32_t kind) { return RECORDS_TEXT_KIND_FIRST + 2u * static_cast<uint32_t>(kind); }
constexpr uint32_t RecordsText_GameCategory(int32_t c) { return RECORDS_TEXT_GAME_FIRST + 2u * static_cast<uint32_t>(c); }
constexpr uint32_t RecordsText_SeasonCategory(int32_t c) { return RECORDS_TEXT_SEASON_FIRST + 2u * static_cast<uint32_t>(c); }

struct RECORD_ROW {
    const char16_t* firstName;  // in the save data: the offset from the roster image's base (0 none)
    const char16_t* lastName;
    uint32_t value;  // the record divided by its category's factor, rounded
    uint8_t month;   // 1-12; 0 for season and career records
    uint8_t day;
    uint16_t year;
    int32_t isDefault;
};
static_assert(sizeof(RECORD_ROW) == 20);

struct RECORDS_BOOK {
    RECORD_ROW games[2][RECORDS_TEAM_TABLES + 1][RECORDS_GAME_CATEGORIES];
    RECORD_ROW season[RECORDS_SEASON_CATEGORIES];
    RECORD_ROW career[RECORDS_SEASON_CATEGORIES];
};
static_assert(sizeof(RECORDS_BOOK) == RECORDS_SAVE_SIZE);

struct RECORD_CATEGORY {
    uint32_t nameText;
    uint32_t unitText;
    float factor;
    int32_t minimum;  // on the value of the category before it
    int32_t anyTime;  // 0: only once the season is over
};

void RecordsBook_Reset();
void RecordsBook_ResetTeam(int32_t table);
// values: the game's 10 category values in order.
void RecordsBook_CheckGame(const PLAYER_RECORD* player, int32_t playoff, const float* values, PACKED_DATE date);
// values: the 21 season (or career) category values in order.
void RecordsBook_CheckSeason(const PLAYER_RECORD* player, int32_t seasonOver, int32_t year, const float* values);
void RecordsBook_CheckCareer(const PLAYER_RECORD* player, int32_t seasonOver, int32_t year, const float* values);
int32_t RecordsBook_CheckWinStreak(int32_t length, int32_t team);
// Whether a team's season is over for the records: no later game of it in the schedule.
int32_t RecordsBook_IsSeasonOver(const TEAM_RECORD* team, PACKED_DATE date);

const RECORD_ROW* RecordsBook_GetRow(int32_t kind, int32_t category, int32_t table);
float Records_GetValue(int32_t kind, int32_t category, int32_t table);
// The holder's first and last name (the default holder's for a league-wide default row).
void Records_GetHolderName(int32_t kind, int32_t category, int32_t table, const char16_t** first, const char16_t** last);
int32_t RecordsBook_GetMonth(int32_t kind, int32_t category, int32_t table);
int32_t RecordsBook_GetDay(int32_t kind, int32_t category, int32_t table);
int32_t RecordsBook_GetYear(int32_t kind, int32_t category, int32_t table);
int32_t RecordsBook_GetCategoryCount(int32_t kind);
uint32_t RecordsBook_GetKindName(int32_t kind);
uint32_t RecordsBook_GetCategoryName(int32_t kind, int32_t category);
uint32_t RecordsBook_GetCategoryUnit(int32_t kind, int32_t category);
const RECORD_CATEGORY* RecordsBook_GetCategory(int32_t kind, int32_t category);
int32_t RecordsBook_GetStreakLength();
int32_t RecordsBook_GetStreakTeam();

int32_t RecordsBook_GetSaveSize();
void RecordsBook_Save(void* buffer);
// A holder reference outside the roster image refuses the block; the book is then unchanged.
int32_t RecordsBook_Load(const void* buffer);
const char* RecordsBook_GetLoadError();
