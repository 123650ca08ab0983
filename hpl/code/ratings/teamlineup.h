// League choices of players by their ratings: the line-up a team gets without a user choosing it
// (starters by position, the bench by rating), the all-star selection of a group class, and the
// franchise reactions to a player's morale falling below 40, 30 and 20.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    ALLSTAR_TEAM_SIZE = 12,
    ALLSTAR_RESERVES = 5,      // slots 5-9
    ALLSTAR_WILD_CARDS = 2,    // slots 10, 11
    ALLSTAR_PHASE_REGULAR = 12,
};

int32_t TeamLineup_AutoArrange(TEAM_RECORD* team, int32_t ratingOrder);
int32_t RosterTeam_FindBestForSlot(int32_t count, int32_t slotPosition, PLAYER_RECORD* const* candidates,
                                   int32_t roleFlag);
// A player's rating for the automatic line-up (his team decides whether his role counts).
float TeamLineup_GetRating(const TEAM_RECORD* team, const PLAYER_RECORD* player);
int32_t RosterPlayer_GetAllStarScore(const PLAYER_RECORD* player);
int32_t League_SelectAllStarTeam(int32_t groupClass, PLAYER_RECORD* out[ALLSTAR_TEAM_SIZE]);
void RosterPlayer_OnMoraleChange(PLAYER_RECORD* player, int32_t morale);

// Fills the roster's season slot with the line-up's arrangement.
void TeamLineup_InstallSeasonQueries();
