// Team play's requests on a player: a teammate's call for help (a diver on the floor with the ball
// asks the nearest teammate to come to him) and the floor request of a player lying with the ball.
// Each is set once and tested; a new possession or a game start forgets them all.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

constexpr int32_t TEAM_REQUEST_SLOTS = 16;  // every player of both sides with room to spare

void Team_ResetRequests();
// The help request on `player`, made by `from` (who asks); a second request before a reset keeps
// the first asker.
int32_t Team_HasHelpRequest(COURT_ACTOR* player);
void Team_SetHelpRequest(COURT_ACTOR* player, COURT_ACTOR* from);
// Who asked `player` for help; null when nobody did.
COURT_ACTOR* Team_GetHelpRequester(COURT_ACTOR* player);
int32_t Team_HasFloorRequest(COURT_ACTOR* player);
void Team_SetFloorRequest(COURT_ACTOR* player);
