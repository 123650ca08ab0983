/*
 * Works on one SCHEDULE_GAME at a time: resets it, reads and writes its points by period, and sums
 * those points afresh whenever a total or the winner is asked for. The home and away fields hold
 * team numbers, which GameMode_GetTeam turns into a record only for the winner. The last function
 * passes the roster's three preset tables to the league schedule.
 */
#include "common/code/roster/schedule.h"

#include "common/code/roster/rosterdata.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "core/memops.h"

namespace {

// A low flag byte of 0xFF comes out of the reset as 0xA8: bits 3, 5 and 7 survive.
const uint32_t kResetMask = 0x57u;

int32_t Sum(const uint8_t* points)
{
    int32_t total = 0;
    for (uint32_t i = 0; i < SCHEDULE_PERIODS; ++i) total += points[i];
    return total;
}

}  // namespace

void Schedule_InitGame(SCHEDULE_GAME* game)
{
    Mem_Set(game, 0, sizeof(SCHEDULE_GAME));
    // Must follow the zero fill, which would wipe both markers.
    game->home = SCHEDULE_NO_TEAM;
    game->away = SCHEDULE_NO_TEAM;
}

void Schedule_ClearScores(SCHEDULE_GAME* game)
{
    Mem_Set(game->homePoints, 0, SCHEDULE_PERIODS);
    Mem_Set(game->awayPoints, 0, SCHEDULE_PERIODS);
}

void Schedule_ResetFlags(SCHEDULE_GAME* game)
{
    game->flags &= ~kResetMask;
}

int32_t Roster_SumFirstFive(const SCHEDULE_GAME* game)
{
    return Sum(game->homePoints);
}

int32_t Roster_SumSecondFive(const SCHEDULE_GAME* game)
{
    return Sum(game->awayPoints);
}

uint8_t Schedule_GetHomePeriodPoints(const SCHEDULE_GAME* game, uint32_t period)
{
    return period < SCHEDULE_PERIODS ? game->homePoints[period] : 0;
}

uint8_t Schedule_GetAwayPeriodPoints(const SCHEDULE_GAME* game, uint32_t period)
{
    return period < SCHEDULE_PERIODS ? game->awayPoints[period] : 0;
}

void Roster_SetByteA(SCHEDULE_GAME* game, uint32_t period, uint8_t points)
{
    // A period outside the array is ignored, matching the getters, which answer 0 for one.
    if (period < SCHEDULE_PERIODS) game->homePoints[period] = points;
}

void Roster_SetByteB(SCHEDULE_GAME* game, uint32_t period, uint8_t points)
{
    if (period < SCHEDULE_PERIODS) game->awayPoints[period] = points;
}

void Schedule_SetHomeFirstPeriod(SCHEDULE_GAME* game, uint8_t points)
{
    game->homePoints[0] = points;
}

void Schedule_SetAwayFirstPeriod(SCHEDULE_GAME* game, uint8_t points)
{
    game->awayPoints[0] = points;
}

TEAM_RECORD* Schedule_GetWinnerTeam(const SCHEDULE_GAME* game)
{
    // The flag decides before the points: an unplayed game has no winner even with points entered.
    if ((game->flags & SCHEDULE_FLAG_PLAYED) == 0) return nullptr;
    int32_t home = Roster_SumFirstFive(game);
    int32_t away = Roster_SumSecondFive(game);
    if (home == away) return nullptr;
    return GameMode_GetTeam(home > away ? game->home : game->away);
}

void Roster_RegisterScheduleTemplates()
{
    Schedule_SetTemplate(0, Roster_GetSchedule0(0), Roster_GetSchedule0Count());
    Schedule_SetTemplate(1, Roster_GetSchedule1(0), Roster_GetSchedule1Count());
    Schedule_SetTemplate(2, Roster_GetSchedule2(0), Roster_GetSchedule2Count());
}
