// The featured matchup the broadcast builds its stories on: picked at a game's start among the
// starters who play the same position on both sides, read by the director as two player values.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

// Of the five pairs of starters in the same on-court slot (1 to 5) of both sides, the pair whose
// overall ratings lie closest, the higher pair on a tie; a pair missing either player is skipped.
// Nothing is featured when no pair is whole.
void Presentation_PickFeaturedMatchup();
// Forgets the pair (the game's unload).
void Presentation_ClearFeaturedMatchup();
// The featured home and away players, null while none is featured.
PLAYER_RECORD* Director_GetFeaturedHome();
PLAYER_RECORD* Director_GetFeaturedAway();
