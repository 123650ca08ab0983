// Stand-ins: what the league modes ask of the season loop, the franchise and the statistics: injuries, the franchise
// mode's rating terms and options, the statistical simulation's rating inputs, box scores and the
// height unit setting. Queries that the rating code asks per rating answer without a log entry.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// The online league's days per game unit.
// Withdraws the calendar follow-up an injury of a follow-up type posted (recorded).


// The franchise's calendar handlers (done unless a test sets 0; each records).
// The franchise honours of the playoffs (each records; the wins read the answer per league index
// "Team_GetFinalRegularSeasonWins#<index>").

// The statistical simulation's value of rating input `input` (0..18) of a player slot.
int32_t SimPlayer_GetRatingInput(int32_t input, int32_t playerSlot, int32_t a, int32_t b);

// The game-track screen's message for a team (records its call: the text id).
void GameTrack_PostMessage(void* data, uint32_t textId, const TEAM_RECORD* team);

// The season code's three adjustments of a contract offer's interest (the player's own, the
// team's appeal, the final one): each takes the interest and returns it adjusted; unchanged here.
struct CONTRACT_OFFER;
int32_t Season_AdjustPlayerInterest(const CONTRACT_OFFER* offer, int32_t interest);
int32_t Season_AdjustTeamAppeal(const CONTRACT_OFFER* offer, int32_t interest);
int32_t Season_AdjustFinalInterest(const CONTRACT_OFFER* offer, int32_t interest);
