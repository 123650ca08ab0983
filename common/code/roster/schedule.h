// Scheduled games: per-period points, totals, the winner and the flag reset, and the hand-over
// of the roster's prebuilt schedules to the league schedule module.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

void Schedule_InitGame(SCHEDULE_GAME* game);
void Schedule_ClearScores(SCHEDULE_GAME* game);
// Clears the played flag and the league marks (bits 0, 1, 2, 4, 6).
void Schedule_ResetFlags(SCHEDULE_GAME* game);
int32_t Roster_SumFirstFive(const SCHEDULE_GAME* game);
int32_t Roster_SumSecondFive(const SCHEDULE_GAME* game);
uint8_t Schedule_GetHomePeriodPoints(const SCHEDULE_GAME* game, uint32_t period);
uint8_t Schedule_GetAwayPeriodPoints(const SCHEDULE_GAME* game, uint32_t period);
void Roster_SetByteA(SCHEDULE_GAME* game, uint32_t period, uint8_t points);
void Roster_SetByteB(SCHEDULE_GAME* game, uint32_t period, uint8_t points);
void Schedule_SetHomeFirstPeriod(SCHEDULE_GAME* game, uint8_t points);
void Schedule_SetAwayFirstPeriod(SCHEDULE_GAME* game, uint8_t points);
// The side with the larger total once the game is played; null on a tie or before.
TEAM_RECORD* Schedule_GetWinnerTeam(const SCHEDULE_GAME* game);
// Hands the roster image's three preset schedule tables to the league schedule.
void Roster_RegisterScheduleTemplates();
