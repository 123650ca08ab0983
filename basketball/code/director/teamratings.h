// The director's kinds of a team's ratings and recent play: rating averages of its players in
// three forms (the weighted roster, the starters, the players on the court; kinds 140 to 142)
// and their bands (137 to 139) under the views 143 to 145, and the counts of its recent shots
// and rebounds over the event log's shot and rebound records (146).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct TEAM_RECORD;

enum : int32_t { TEAMVAR_RATINGS = 19 };

// A team rating index's value for one form; 0 (no answer) for an empty team or a form with no
// player to average (no starter counted yet, nobody on the court).
int32_t TeamVar_RatingAverageWeighted(const TEAM_RECORD* team, int32_t index, int32_t* value);
int32_t TeamVar_RatingAverageStarters(int32_t index, const TEAM_RECORD* team, int32_t* value);
int32_t TeamVar_RatingAverageOnCourt(int32_t index, const TEAM_RECORD* team, int32_t* value);
// Band 2 above the row's high threshold, 1 above its low one, else 0: the weighted form's table
// and the players' table.
int32_t TeamVar_BandTeamAverage(int32_t index, int32_t value);
int32_t TeamVar_BandPlayerAverage(int32_t value, int32_t index);

const DIRVALUE_KIND_ENTRY* TeamRatings_GetKindTables(uint32_t* count);
