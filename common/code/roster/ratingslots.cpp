/*
 * Routes each rating question to a function pointer held in one shared record, so callers depend
 * on these thin wrappers and not on the code that computes ratings. Each wrapper tests its own
 * slot on every call, then forwards the arguments unchanged or takes a fixed fallback. The slots
 * are independent, so a partly filled record works, and a slot filled late takes effect from the
 * next call.
 */
#include "common/code/roster/ratingslots.h"

namespace {

// Static storage with an empty initialiser makes each pointer null before any start-up code runs,
// so start-up code in other files can fill slots without a later initialisation wiping them.
ROSTER_RATING_SLOTS g_slots = {};

}  // namespace

ROSTER_RATING_SLOTS* RosterRating_GetSlots() { return &g_slots; }

// A 0 here can be a real answer or an empty slot; the caller cannot tell the two apart.
int32_t RosterRating_GetOverall(const PLAYER_RECORD* player) { return g_slots.overall != nullptr ? g_slots.overall(player) : 0; }
float RosterRating_GetOverallRaw(const PLAYER_RECORD* player)
{
    return g_slots.overallRaw != nullptr ? g_slots.overallRaw(player) : 0.0f;
}
float RosterRating_GetOverallRawNoTeam(const PLAYER_RECORD* player)
{
    return g_slots.overallRawNoTeam != nullptr ? g_slots.overallRawNoTeam(player) : 0.0f;
}
int32_t RosterRating_GetClamped(const PLAYER_RECORD* player, int32_t id)
{
    return g_slots.clamped != nullptr ? g_slots.clamped(player, id) : 0;
}
int32_t RosterRating_GetRaw(const PLAYER_RECORD* player, int32_t id) { return g_slots.raw != nullptr ? g_slots.raw(player, id) : 0; }
int32_t RosterRating_GetAdjustedById(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team)
{
    return g_slots.adjustedById != nullptr ? g_slots.adjustedById(player, id, team) : 0;
}
int32_t RosterRating_GetAdjustedOfId(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team, int32_t lookUp)
{
    return g_slots.adjustedOfId != nullptr ? g_slots.adjustedOfId(player, id, team, lookUp) : 0;
}
int32_t RosterRating_GetAge(const PLAYER_RECORD* player) { return g_slots.age != nullptr ? g_slots.age(player) : 0; }
int32_t RosterRating_FromHeight(float centimetres) { return g_slots.fromHeight != nullptr ? g_slots.fromHeight(centimetres) : 0; }
float RosterRating_ScaleByRole(const PLAYER_RECORD* player, float value)
{
    // The fallback is the input itself, as a factor of 1 would give: 72.5 stays 72.5, where a 0
    // would wipe out the value being scaled.
    return g_slots.scaleByRole != nullptr ? g_slots.scaleByRole(player, value) : value;
}
int32_t RosterRating_GetPerformanceScore(const PLAYER_RECORD* player, int32_t split)
{
    return g_slots.performanceScore != nullptr ? g_slots.performanceScore(player, split) : 0;
}
float RosterRating_GetOverallAtPosition(const PLAYER_RECORD* player, int32_t position)
{
    return g_slots.overallAtPosition != nullptr ? g_slots.overallAtPosition(player, position) : 0.0f;
}
float RosterRating_GetOffense(const PLAYER_RECORD* player) { return g_slots.offense != nullptr ? g_slots.offense(player) : 0.0f; }
float RosterRating_GetPositionComposite(const PLAYER_RECORD* player)
{
    return g_slots.positionComposite != nullptr ? g_slots.positionComposite(player) : 0.0f;
}
void RosterRating_SetTablesDirty(int32_t value)
{
    // With an empty slot the value is dropped, not stored, so filling the slot later does not
    // replay it.
    if (g_slots.setTablesDirty != nullptr) g_slots.setTablesDirty(value);
}
void RosterRating_OnRosterLoaded()
{
    if (g_slots.onRosterLoaded != nullptr) g_slots.onRosterLoaded();
}
void RosterRating_LeagueOnRosterLoaded()
{
    if (g_slots.leagueOnRosterLoaded != nullptr) g_slots.leagueOnRosterLoaded();
}
void RosterRating_UpdateTables(int32_t force)
{
    if (g_slots.updateTables != nullptr) g_slots.updateTables(force);
}
float RosterRating_GetTeamBlended(const TEAM_RECORD* team) { return g_slots.teamBlended != nullptr ? g_slots.teamBlended(team) : 0.0f; }
float RosterRating_GetTeamDefense(const TEAM_RECORD* team) { return g_slots.teamDefense != nullptr ? g_slots.teamDefense(team) : 0.0f; }
float RosterRating_GetTeamOffense(const TEAM_RECORD* team) { return g_slots.teamOffense != nullptr ? g_slots.teamOffense(team) : 0.0f; }
