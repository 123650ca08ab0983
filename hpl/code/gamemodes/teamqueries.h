// Team queries of the franchise screens: a team's rank by a measure, its standing from the bottom
// of the league, the five per-team values reset each season, and the retired jersey numbers.
#pragma once

#include <cstdint>

struct TEAM_RECORD;
struct TEXT_HANDLE;

enum : int32_t {
    TEAM_FIVE_VALUES = 5,
    TEAM_FIVE_VALUE_RESET = 20,
    RETIRED_LISTS = 30,
    RETIRED_LIST_CAPACITY = 16,
    RETIRED_END = -1,
    RETIRED_NOT_A_NUMBER = 100,  // an honour that is not a jersey number, shown by a fixed text
};

typedef float (*TEAM_MEASURE)(const TEAM_RECORD* team);
// 1 + the number of the league's teams whose measure is strictly greater: equal measures share
// a rank.
int32_t Team_RankBy(const TEAM_RECORD* team, TEAM_MEASURE measure);
// How many teams stand below the team by winning percentage (0 for the worst); before a quarter
// of the season is played the percentages are last season's.
int32_t Team_GetStandingFromBottom(int32_t teamIndex);
// Every league team's five values become 20 (franchise start and each new season). They are kept
// by the franchise by league index: the team record's bytes there hold a line-up group.
void Team_ResetFiveValues();
int32_t Team_GetFiveValue(const TEAM_RECORD* team, int32_t k);

// ---- Retired numbers ----
// The league's lists, by list index; a list ends at RETIRED_END or at its capacity.
void RetiredNumbers_Clear();
// The league's lists from the franchise text package's retired-number table ({list, place,
// number} rows); values past 100 are left out, as are places past a list's capacity. Returns
// the numbers kept.
int32_t RetiredNumbers_Load();
// 0 when the index or the count is out of range (the list is left as it was).
int32_t RetiredNumbers_SetList(int32_t list, const int32_t* numbers, int32_t count);
int32_t RetiredNumbers_Count(const TEAM_RECORD* team);
int32_t RetiredNumbers_Contains(const TEAM_RECORD* team, int32_t number);
int32_t RetiredNumbers_GetNth(const TEAM_RECORD* team, int32_t n);
// The numbers joined into a list text ("23, 33 and 91"); empty when the team has none.
void RetiredNumbers_FormatList(TEXT_HANDLE* out, const TEAM_RECORD* team);
