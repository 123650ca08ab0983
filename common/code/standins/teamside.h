// Stand-ins: the offence's back-court spot list and the team-play idle behaviour it starts. Each
// records its call (floats as their bits) and gives the neutral answer (0, null) unless a test
// sets one.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The team-play idle behaviour, and a player's spot in the back-court spot list (out set to the
// origin; 0 unless set).
void Bhv_StartTeamIdle(COURT_ACTOR* player);
int32_t Offence_GetBackcourtSpot(COURT_ACTOR* player, VECTOR4* out);
