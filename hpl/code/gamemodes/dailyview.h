// The playoffs daily view: the games of one day of the playoffs, its day paging, the status and
// score of each game and the series wins beside each team.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct SCHEDULE_GAME;

enum : int32_t {
    DAILY_STATUS_OPEN = 0,
    DAILY_STATUS_MARKED = 1,  // marked to play
    DAILY_STATUS_FINAL = 2,
};

PACKED_DATE DailyView_GetDate();
void DailyView_SetDate(PACKED_DATE date);
// To the next (previous) day with games; the date stays when there is none (before round 0 for
// the previous day).
void DailyView_NextGameDay();
void DailyView_PrevGameDay();
SCHEDULE_GAME* DailyView_GetGame(PACKED_DATE date, int32_t n);
// Days from the start of the first round to the last scheduled game.
int32_t DailyView_GetPlayoffDayCount();
int32_t DailyView_GetGameStatus(const SCHEDULE_GAME* entry);
void DailyView_ToggleMarked(SCHEDULE_GAME* entry);
// The series wins, in the entry's round, of the away team (columns above 3) or the home team.
int32_t DailyView_GetSeriesWins(const SCHEDULE_GAME* entry, int32_t column);
float DailyView_GetColumnWidth();
float DailyView_GetColumnOffset();
