// The director's kinds of a player's build and ratings: the entry (kind 75) and its views, body
// measures (69), rating bands (70) and values (73), and letter grades against the player's own
// position (71) and the strictest position (72).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct PLAYER_RECORD;

// A rating byte held to 50..99 (50 for a byte past the rating block or no player).
int32_t RatingKinds_Rating(const PLAYER_RECORD* player, int32_t byte);
// The whole-number average of rating bytes 0, 1, 2, 4, 5, 14 and 27.
int32_t RatingKinds_SevenRatingAverage(const PLAYER_RECORD* player);
// The letter grade (0 best to 4) of the attribute at a grade-row byte, against the grade table
// of his own position (0 when no row is reached) or of the position with the highest best-grade
// threshold (no answer when no row is reached). 0 (no answer) without a player or for a row byte
// past the 23.
int32_t RatingKinds_OwnGrade(const PLAYER_RECORD* player, int32_t row, int32_t* grade);
int32_t RatingKinds_StrictestGrade(const PLAYER_RECORD* player, int32_t row, int32_t* grade);

const DIRVALUE_KIND_ENTRY* RatingKinds_GetKindTables(uint32_t* count);
