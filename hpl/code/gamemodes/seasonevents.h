// The franchise season's running state, kept by calendar handlers: the daily team chemistry, the
// season fatigue each game adds and each day takes away, and the weekly power ranking with its
// headline. Each handler takes (event date, parameter, menu), answers non-zero when the event is
// done and adds itself again when it must run again.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    CALENDAR_EVENT_POWER_RANKING = 11,
    CALENDAR_EVENT_CHEMISTRY = 13,
    CALENDAR_EVENT_FATIGUE = 17,
};

int32_t Chemistry_DailyUpdate(PACKED_DATE date, int32_t parameter, void* menu);

// The season fatigue of a player, 0..100.
int32_t Fatigue_Get(const PLAYER_RECORD* player);
void Fatigue_Set(PLAYER_RECORD* player, int32_t fatigue);
// After a game: fraction = minutes played / (quarter length x 4); only with the option on.
void Fatigue_AddGame(PLAYER_RECORD* player, float fraction);
int32_t Fatigue_DailyRecovery(PACKED_DATE date, int32_t parameter, void* menu);
// One player's recovery of a day (what the daily step takes off).
int32_t Fatigue_Recovery(const PLAYER_RECORD* player);

int32_t PowerRanking_Score(const TEAM_RECORD* team, PACKED_DATE date);
void PowerRanking_Compute(PACKED_DATE date);
int32_t PowerRanking_Weekly(PACKED_DATE date, int32_t weeksAtTop, void* menu);
// The team at rank 0..29 (the ranking is computed first when empty); null past the league.
TEAM_RECORD* PowerRanking_GetTeam(int32_t rank);
// The team's rank 0..29; 0 when it is not ranked.
int32_t PowerRanking_GetRank(const TEAM_RECORD* team);
int32_t PowerRanking_Count();
void PowerRanking_Reset();
// Screen texts of a team: its ranking line, its record at the last ranking, and its record in
// the 7, 14 and 30 days before it.
TEXT_HANDLE* PowerRanking_LineText(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* PowerRanking_RecordText(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* PowerRanking_WeekText(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* PowerRanking_TwoWeekText(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* PowerRanking_MonthText(TEXT_HANDLE* out, const TEAM_RECORD* team);
