/*
 * Forwards each season question to a function pointer in one shared record, g_slots, so callers
 * need not know the module that answers. A module fetches the record through SeasonQuery_Get and
 * writes its functions into it. The wrappers test their pointer on every call, so a slot may be
 * filled or emptied between calls, and they pass arguments and results through unchanged.
 */
#include "common/code/roster/seasonqueries.h"

namespace {

// Starts with null pointers before any code runs, so a query made early in start-up takes the
// neutral answer instead of calling a stray address.
SEASON_QUERIES g_slots = {};

}  // namespace

// Hands out the live record, not a copy: a pointer stored through it takes effect on the next
// query, and storing null brings the neutral answer back.
SEASON_QUERIES* SeasonQuery_Get() { return &g_slots; }

// A 0 can mean a healthy player or an empty slot; the caller cannot tell the two apart.
int32_t SeasonQuery_InjuryType(const PLAYER_RECORD* player) { return g_slots.injuryType != nullptr ? g_slots.injuryType(player) : 0; }
int32_t SeasonQuery_InjuryDays(const PLAYER_RECORD* player) { return g_slots.injuryDays != nullptr ? g_slots.injuryDays(player) : 0; }
void SeasonQuery_SetInjury(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce)
{
    // With an empty slot the injury is dropped, not queued: filling the slot later does not replay
    // it.
    if (g_slots.setInjury != nullptr) g_slots.setInjury(player, type, days, announce);
}
void SeasonQuery_SetLastInjury(PLAYER_RECORD* player, int32_t type, int32_t days)
{
    if (g_slots.setLastInjury != nullptr) g_slots.setLastInjury(player, type, days);
}
int32_t SeasonQuery_IsPlayerAvailable(const PLAYER_RECORD* player)
{
    // A filled slot judges a null player itself; only the fallback below treats null as
    // unavailable.
    if (g_slots.isPlayerAvailable != nullptr) return g_slots.isPlayerAvailable(player);
    return player != nullptr ? 1 : 0;
}
int32_t SeasonQuery_InjuryDailyEvent(PACKED_DATE date, int32_t parameter, void* menu)
{
    // The fallback is 1, so a caller must not take 1 as proof that an event ran.
    return g_slots.injuryDailyEvent != nullptr ? g_slots.injuryDailyEvent(date, parameter, menu) : 1;
}
PACKED_DATE SeasonQuery_CurrentDate() { return g_slots.currentDate != nullptr ? g_slots.currentDate() : 0; }
int32_t SeasonQuery_GameCount() { return g_slots.gameCount != nullptr ? g_slots.gameCount() : 0; }
int32_t SeasonQuery_IsFinalsGame() { return g_slots.isFinalsGame != nullptr ? g_slots.isFinalsGame() : 0; }
int32_t SeasonQuery_IsEarlyRoundGame() { return g_slots.isEarlyRoundGame != nullptr ? g_slots.isEarlyRoundGame() : 0; }
int32_t SeasonQuery_WouldClinchSeries(const TEAM_RECORD* team)
{
    return g_slots.wouldClinchSeries != nullptr ? g_slots.wouldClinchSeries(team) : 0;
}
int32_t SeasonQuery_TeamGroupClass(const TEAM_RECORD* team) { return g_slots.teamGroupClass != nullptr ? g_slots.teamGroupClass(team) : 0; }
int32_t SeasonQuery_CountTeamsInGroup(int32_t group)
{
    return g_slots.countTeamsInGroup != nullptr ? g_slots.countTeamsInGroup(group) : 0;
}
TEAM_RECORD* SeasonQuery_NthTeamInGroup(int32_t group, int32_t n)
{
    // Agrees with the count's fallback of 0: with both slots empty, a loop over the group's teams
    // never asks for one.
    return g_slots.nthTeamInGroup != nullptr ? g_slots.nthTeamInGroup(group, n) : nullptr;
}
int32_t SeasonQuery_AutoArrangeLineup(TEAM_RECORD* team, int32_t ratingOrder)
{
    return g_slots.autoArrangeLineup != nullptr ? g_slots.autoArrangeLineup(team, ratingOrder) : 0;
}
int32_t SeasonQuery_StarterStatus(const PLAYER_RECORD* player) { return g_slots.starterStatus != nullptr ? g_slots.starterStatus(player) : 0; }
int32_t SeasonQuery_ExpectedMinutes(const PLAYER_RECORD* player)
{
    return g_slots.expectedMinutes != nullptr ? g_slots.expectedMinutes(player) : 0;
}
int32_t SeasonQuery_LineupReset(TEAM_RECORD* team, int32_t full) { return g_slots.lineupReset != nullptr ? g_slots.lineupReset(team, full) : 0; }
int32_t SeasonQuery_LineupDistributeMinutes(TEAM_RECORD* team, int32_t fill, int32_t clear)
{
    return g_slots.lineupDistributeMinutes != nullptr ? g_slots.lineupDistributeMinutes(team, fill, clear) : 0;
}
void SeasonQuery_LineupRemovePlayer(TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t withStarters)
{
    if (g_slots.lineupRemovePlayer != nullptr) g_slots.lineupRemovePlayer(team, player, withStarters);
}
int32_t SeasonQuery_LineupFillGroups(TEAM_RECORD* team, int32_t clear)
{
    return g_slots.lineupFillGroups != nullptr ? g_slots.lineupFillGroups(team, clear) : 0;
}
void SeasonQuery_CopyStoredSeeds()
{
    if (g_slots.copyStoredSeeds != nullptr) g_slots.copyStoredSeeds();
}
void SeasonQuery_FranchiseSeriesDecided(int32_t round, int32_t index, int16_t winner, int16_t loser, PACKED_DATE date)
{
    if (g_slots.franchiseSeriesDecided != nullptr) g_slots.franchiseSeriesDecided(round, index, winner, loser, date);
}
int32_t SeasonQuery_LoadModeResources() { return g_slots.loadModeResources != nullptr ? g_slots.loadModeResources() : 0; }
void SeasonQuery_LoadDeskResources(int32_t wait)
{
    if (g_slots.loadDeskResources != nullptr) g_slots.loadDeskResources(wait);
}
void SeasonQuery_UnloadDeskResources()
{
    if (g_slots.unloadDeskResources != nullptr) g_slots.unloadDeskResources();
}
void SeasonQuery_MarkDirtyAfterGame()
{
    if (g_slots.markDirtyAfterGame != nullptr) g_slots.markDirtyAfterGame();
}
void SeasonQuery_CommitPlayedGame()
{
    if (g_slots.commitPlayedGame != nullptr) g_slots.commitPlayedGame();
}
