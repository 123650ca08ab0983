#include "hpl/code/gamemodes/playoffs.h"

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/season.h"

namespace {

struct PLAYOFFS_MODE {
    int32_t userTeams;
    int32_t cursor;
};
PLAYOFFS_MODE g_playoffs;

enum : int32_t {
    EMPTY_SCHEDULE = 3,
    PLAYOFFS_SCHEDULE_SLOTS = 240,
};

int16_t LeagueIndexOfSeed(int32_t slot)
{
    const TEAM_RECORD* team = GameMode_GetSeedTeam(slot);
    const int32_t index = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    return static_cast<int16_t>(index >= 0 && index < LEAGUE_TEAM_SLOTS ? index : -1);
}

}  // namespace

void Playoffs_SeedBracket()
{
    static const int32_t kOrder[PLAYOFFS_TEAMS] = {0, 7, 3, 4, 2, 5, 1, 6, 8, 15, 11, 12, 10, 13, 9, 14};
    int16_t pairs[PLAYOFFS_TEAMS];
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) pairs[i] = LeagueIndexOfSeed(kOrder[i]);
    Bracket_Create(Date_AddDaysKeepTime(Date_ClearSequence(Season_GetCurrentDate()), 1), PLAYOFFS_TEAMS, pairs);
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
}

void Playoffs_CopyStoredSeeds()
{
    GameMode_ClearSeeds();
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) GameMode_SetSeedTeam(GameMode_GetStoredPlayoffTeam(i), i);
}

void Playoffs_SetupMode(const PLAYOFFS_SELECTION* selection)
{
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_PLAYOFFS);
    Season_SetDefaultStartDate();
    GameMode_SetSingleTeamOption(0);
    g_playoffs = PLAYOFFS_MODE{};
    for (int32_t i = 0; selection != nullptr && i < PLAYOFFS_TEAMS; ++i) {
        const PLAYOFFS_SELECTION& s = selection[i];
        if (s.team == nullptr) continue;
        GameMode_SetTeam(i, s.team);
        GameMode_SetTeamGroup(s.team, s.group);
        GameMode_SetUserTeam(s.team, s.user != 0 ? 1 : 0);
        GameMode_SetSeedTeam(s.team, i);
        if (s.user != 0) g_playoffs.userTeams += 1;
    }
    Schedule_LoadTemplate(EMPTY_SCHEDULE, PLAYOFFS_SCHEDULE_SLOTS);
    BoxScoreHistory_Clear();
    Calendar_Clear();
    Bracket_Clear();
    Playoffs_SeedBracket();
    if (const SCHEDULE_GAME* first = Schedule_GetFirstGame()) {
        Calendar_AddEvent(CALENDAR_EVENT_MARKER, 0, Date_PrevDay(first->date) + 1, 0);
        Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Date_NextDay(first->date), 0);
    }
    g_playoffs.cursor = 0;
}

void Playoffs_NextUserTeam()
{
    g_playoffs.cursor += 1;
    if (g_playoffs.cursor >= g_playoffs.userTeams) g_playoffs.cursor = 0;
}

void Playoffs_PrevUserTeam()
{
    g_playoffs.cursor -= 1;
    if (g_playoffs.cursor < 0) g_playoffs.cursor = g_playoffs.userTeams > 0 ? g_playoffs.userTeams - 1 : 0;
}

TEAM_RECORD* Playoffs_GetCursorUserTeam()
{
    TEAM_RECORD* last = nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < GameMode_GetTeamCount(); ++i) {
        TEAM_RECORD* team = GameMode_GetTeam(i);
        if (team == nullptr) continue;
        last = team;
        if (GameMode_IsUserTeam(team) && n++ == g_playoffs.cursor) return team;
    }
    return last;
}

int32_t Playoffs_GetUserTeamCount() { return g_playoffs.userTeams; }
