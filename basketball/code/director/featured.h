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

// The spotlight: the player whose portrait the director last put on screen (null until one
// shows, and after a break clears the presentation's situation). A player once shown carries the
// director's mark for the rest of the game, so a script can keep from featuring him twice.
void Director_SetSpotlightPlayer(PLAYER_RECORD* player);
PLAYER_RECORD* Director_GetSpotlightPlayer();
// 1 once his portrait was shown this game, else 0 (also for a null player).
int32_t Director_GetPlayerMark(const PLAYER_RECORD* player);
// A break in play ends the story the broadcast was on: the spotlight goes (the marks stay).
void Presentation_ClearSituation();
// The game's start: no spotlight and no marks.
void Director_ResetSpotlight();
