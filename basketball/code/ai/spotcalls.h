// Offence spot calls: a coach's call sending one attacker to a court spot (or into a cut or a set
// piece), the spreading of the attackers around a ball holder or a flashing post player, and
// whether a user's ball holder leaves room for such calls.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct FLOOR_SPOT_SET;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The coach's calls for one player.
enum : int32_t {
    OFF_CALL_SPOT = 0,        // to a free perimeter spot; the mate nearest it cuts
    OFF_CALL_SET_PIECE_2 = 1,
    OFF_CALL_SET_PIECE_3 = 2,
    OFF_CALL_CUT = 3,
    OFF_CALL_SET_PIECE_4 = 4,
    OFF_CALL_SET_PIECE_1 = 5,
    OFF_CALLS = 6,
};

void Off_CallPlayerToSpot(COURT_ACTOR* holder, COURT_ACTOR* player, int32_t call);
void Off_SpreadAroundHolder(COURT_ACTOR* player);
void Off_AssignSpotsAndSend(TEAM_AI_RECORD* team, FLOOR_SPOT_SET* set);
void Off_SendToSpot(const VECTOR4* spot, COURT_ACTOR* player, int32_t speedClass);
int32_t Off_IsPlayCallAllowed();
