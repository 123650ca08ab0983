// The headless franchise: the real franchise, calendar and statistical simulation driven day by
// day without menus, as the season controller drives them. It starts a franchise on the loaded
// roster, gives a user the team asked for, begins the season with a schedule of its own (every
// league team plays once a day, pairs turning as in a round robin) and the franchise's daily calendar events, and runs
// days: the events due first, then every game of the day settled by the simulation and handed to
// the franchise. Header only: a test folder that uses it links hpl_gamemodes and basketball.
#pragma once

#include <cstdint>

#include <vector>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/season.h"

class HEADLESS_FRANCHISE {
public:
    enum { SCHEDULE_SLOTS = 256, DRAFT_PHASE = 6 };

    // A franchise seeds its own generator from the clock as it starts; a run's draws are the
    // same each time from a fixed seed.
    static void SeedFranchise() { Rand_Seed(Franchise_GetRandom(), 0x5EED0F5Au); }

    // Starts the franchise with the user on league team `userTeam` and `teams` league teams.
    void Start(int32_t userTeam, int32_t teams, PACKED_DATE firstDay)
    {
        teams_ = teams;
        day_ = firstDay;
        Franchise_Start();
        SeedFranchise();
        GameMode_SetUserTeam(GameMode_GetTeam(userTeam), 1);
        Franchise_AssignUserSlot(GameMode_GetTeam(userTeam));
        Franchise_BeginFirstSeason(nullptr);
        // The driver's own schedule in place of the season's: the roster's schedule table when it
        // has room (it travels in the saved roster), storage of the driver's own otherwise. The
        // calendar holds the season's running and opening events from the first day; the
        // schedule grows a day at a time, so the dated events of a whole season are not added.
        Calendar_Clear();
        if (Roster_GetSchedule0Count() >= SCHEDULE_SLOTS) {
            for (int32_t i = 0; i < Roster_GetSchedule0Count(); ++i) Schedule_InitGame(Roster_GetSchedule0(i));
            Schedule_SetTemplate(0, Roster_GetSchedule0(0), Roster_GetSchedule0Count());
        } else {
            storage_.assign(SCHEDULE_SLOTS, SCHEDULE_GAME{});
            for (SCHEDULE_GAME& g : storage_) Schedule_InitGame(&g);
            Schedule_SetTemplate(0, storage_.data(), static_cast<int32_t>(storage_.size()));
        }
        Schedule_LoadTemplate(3, SCHEDULE_SLOTS);
        GameMode_SetCurrentDate(Date_PrevDay(firstDay));
        FranchiseCalendar_AddRunningEvents(firstDay);
        FranchiseCalendar_AddOpeningEvents();
        Franchise_BeginSimulationRun();
    }

    // One day: the schedule's games of the day are added (each team once), the calendar events due
    // before the games run, the games are simulated and settled, and the events after them run.
    void RunDay()
    {
        const PACKED_DATE tipOff = Date_Make(Date_GetYear(day_), Date_GetMonth(day_), static_cast<int32_t>(Date_GetDay(day_)), 19, 0);
        // A round of the circle: team 0 stays, the others turn one place a day.
        int32_t order[32];
        const int32_t n = teams_ < 32 ? teams_ : 32;
        order[0] = 0;
        for (int32_t i = 1; i < n; ++i) order[i] = 1 + (i - 1 + round_) % (n - 1);
        for (int32_t i = 0; i < n / 2; ++i) {
            SCHEDULE_GAME* g = Schedule_InsertGame(tipOff);
            if (g == nullptr) break;
            g->home = static_cast<int16_t>(order[(i + round_) % 2 == 0 ? i : n - 1 - i]);
            g->away = static_cast<int16_t>(order[(i + round_) % 2 == 0 ? n - 1 - i : i]);
        }
        ++round_;
        RunEventsUntil(tipOff);
        GameMode_SetCurrentDate(tipOff);
        for (int32_t n = 0; n < Schedule_CountGamesOnDay(tipOff); ++n) {
            SCHEDULE_GAME* g = Schedule_GetGameOnDay(tipOff, n);
            if (g == nullptr || (g->flags & SCHEDULE_FLAG_FINAL) != 0) continue;
            Sim_SimulateScheduledGame(g, nullptr);
        }
        RunEventsUntil(Date_WithEndOfDayTime(day_));
        day_ = Date_NextDay(day_);
    }

    // Whole seasons through the season's own schedule and calendar on the loaded roster: the
    // franchise with a user on league team `userTeam`, every decision of every slot handed to
    // the computer.
    void StartSeasons(int32_t userTeam)
    {
        Franchise_Start();
        SeedFranchise();
        GameMode_SetUserTeam(GameMode_GetTeam(userTeam), 1);
        Franchise_AssignUserSlot(GameMode_GetTeam(userTeam));
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            for (int32_t setting = 0; setting < FRANCHISE_SETTINGS; ++setting) Franchise_SetSetting(setting, slot, 1);
        Franchise_BeginFirstSeason(nullptr);
    }

    // The regular season and the playoffs by the season's day loop, up to the season's end; false
    // when it did not end there.
    bool RunToSeasonEnd()
    {
        const PACKED_DATE over = Calendar_FindEventDate(CALENDAR_EVENT_SEASON_OVER, 0);
        if (over == 0) return false;
        for (int32_t guard = 0; guard < 512 && GameMode_GetPhase() != 1; ++guard) Season_SimulateToDateNoAsk(over, nullptr, 1);
        return GameMode_GetPhase() == 1;
    }

    // The end of the season as its calendar has it: the regular season's last day, then the finals
    // over on 23 June, run by the season's own day loop; the franchise is then in the offseason.
    void EndSeason()
    {
        const int32_t year = Date_GetYear(day_) + (Date_GetMonth(day_) >= 6 ? 1 : 0);
        const PACKED_DATE over = Date_Make(year, 5, 23, 24, 0);
        Calendar_AddEvent(CALENDAR_EVENT_SEASON_OVER, 0, over, 0);
        for (int32_t guard = 0; guard < 16 && GameMode_GetPhase() != 1; ++guard) Season_SimulateToDateNoAsk(over, nullptr, 1);
    }

    // The offseason steps in their order, as the franchise menus run them with every step handed
    // to the computer; the phase after each step is kept, and how many of the draft class the
    // draft put on a league team. False when a step stopped.
    bool RunOffseason(std::vector<int32_t>* phases, int32_t* drafted = nullptr)
    {
        for (int32_t step = 0; step < OFFSEASON_STEPS; ++step) {
            const OFFSEASON_STEP* s = Offseason_GetStep(step);
            std::vector<PLAYER_RECORD*> prospects;
            if (GameMode_GetPhase() == DRAFT_PHASE)
                for (int32_t i = 0; i < PROSPECT_COUNT; ++i)
                    if (PLAYER_RECORD* p = ProspectList_GetPlayer(i)) prospects.push_back(p);
            if (s->handler(nullptr, 0) != 1) return false;
            if (phases != nullptr) phases->push_back(GameMode_GetPhase());
            for (PLAYER_RECORD* p : prospects)
                if (drafted != nullptr && p->team != nullptr && GameMode_GetTeamIndex(p->team) >= 0) ++*drafted;
        }
        return true;
    }

    PACKED_DATE Today() const { return day_; }

private:
    void RunEventsUntil(PACKED_DATE until)
    {
        for (int32_t guard = 0; guard < 256; ++guard) {
            const PACKED_DATE next = Calendar_GetNextEventDate();
            if (next == 0 || next > until) return;
            if (!Calendar_ProcessDay(next, nullptr)) return;
        }
    }

    std::vector<SCHEDULE_GAME> storage_;
    int32_t teams_ = 0;
    int32_t round_ = 0;
    PACKED_DATE day_ = 0;
};
