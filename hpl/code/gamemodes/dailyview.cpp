/*
 * Keeps the date that the daily view shows and pages it over the schedule. Paging forward walks
 * day by day up to the date of the last schedule entry, paging back down to the start of bracket
 * round 0, and the stored date changes only once a day with games is found. The status and series
 * functions work on the entry they are given and never read that date.
 */
#include "hpl/code/gamemodes/dailyview.h"

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterrecords.h"

namespace {

PACKED_DATE g_viewDate;

// The search runs only while the dates still move on, so a damaged calendar cannot hold it.
enum : int32_t { DAILY_SEARCH_DAYS = 400 };

// Takes the highest index for the latest date, so it relies on a schedule kept in date order. An
// empty schedule gives 0, which the forward search treats as no limit.
PACKED_DATE LastEntryDate()
{
    const int32_t count = Schedule_GetCount();
    const SCHEDULE_GAME* last = count > 0 ? Schedule_GetGameByIndex(count - 1) : nullptr;
    return last != nullptr ? last->date : 0;
}

}  // namespace

PACKED_DATE DailyView_GetDate() { return g_viewDate; }
void DailyView_SetDate(PACKED_DATE date) { g_viewDate = Date_StripTime(date); }

void DailyView_NextGameDay()
{
    const PACKED_DATE last = LastEntryDate();
    PACKED_DATE day = g_viewDate;
    for (int32_t i = 0; i < DAILY_SEARCH_DAYS; ++i) {
        const PACKED_DATE next = Date_NextDay(day);
        if (next == 0 || next <= day || (last != 0 && Date_StripTime(last) < next)) return;
        day = next;
        if (Schedule_CountGamesOnDay(day) > 0) {
            g_viewDate = Date_StripTime(day);
            return;
        }
    }
}

void DailyView_PrevGameDay()
{
    const PACKED_DATE start = Date_StripTime(Bracket_GetRoundStartDate(0));
    PACKED_DATE day = g_viewDate;
    for (int32_t i = 0; i < DAILY_SEARCH_DAYS; ++i) {
        const PACKED_DATE prev = Date_PrevDay(day);
        if (prev == 0 || prev >= day || prev < start) return;
        day = prev;
        if (Schedule_CountGamesOnDay(day) > 0) {
            g_viewDate = Date_StripTime(day);
            return;
        }
    }
}

SCHEDULE_GAME* DailyView_GetGame(PACKED_DATE date, int32_t n) { return Schedule_GetGameOnDay(date, n); }

int32_t DailyView_GetPlayoffDayCount()
{
    const PACKED_DATE start = Bracket_GetRoundStartDate(0);
    const PACKED_DATE last = LastEntryDate();
    return start != 0 && last != 0 ? Date_DaysBetween(start, last) : 0;
}

// The mark is tested before the final flag, so an entry that carries both reports as marked.
int32_t DailyView_GetGameStatus(const SCHEDULE_GAME* entry)
{
    if (entry == nullptr) return DAILY_STATUS_OPEN;
    if ((entry->flags & SCHEDULE_FLAG_MARKED) != 0) return DAILY_STATUS_MARKED;
    return (entry->flags & SCHEDULE_FLAG_FINAL) != 0 ? DAILY_STATUS_FINAL : DAILY_STATUS_OPEN;
}

void DailyView_ToggleMarked(SCHEDULE_GAME* entry)
{
    if (entry != nullptr) entry->flags ^= SCHEDULE_FLAG_MARKED;
}

int32_t DailyView_GetSeriesWins(const SCHEDULE_GAME* entry, int32_t column)
{
    if (entry == nullptr) return 0;
    const int32_t round = Playoffs_GetRoundOfDate(entry->date);
    // A negative round counts as no wins and never reaches the bracket lookup.
    if (round < 0) return 0;
    return Bracket_GetTeamWinsInRound(column > 3 ? entry->away : entry->home, round);
}

float DailyView_GetColumnWidth() { return 37.0f; }
float DailyView_GetColumnOffset() { return 0.0f; }
