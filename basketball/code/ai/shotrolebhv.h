// The shot roles' behaviours: at a shot, a player of the shooting side who does not crash the
// boards either gets back (runs to a safety spot in his own half) or balances the floor (takes one
// of three spots high in the front court) and waits there. Each gives way once the shot is settled
// (a team-mate has the ball: his offence goes on; the other side has it: his defence takes over)
// or play stops. Beside them, the free-throw crash test of the shot roles.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t { SHOT_ROLE_BALANCE_SPOTS = 3 };

extern const BHV_STATE Bhv_FloorBalance;
extern const BHV_STATE Bhv_GetBack;

// Computer players only; a null player, one without a stack, a person or a spot outside 0..2
// does nothing.
void Bhv_StartFloorBalance(COURT_ACTOR* player, int32_t spot);
// Balance spot n (a floor point) for the player's side: 0 on the right (+x), 1 in the middle, 2 on
// the left.
VECTOR4 ShotRole_GetBalanceSpot(const COURT_ACTOR* player, int32_t spot);

// A computer player gets back after his reaction delay (seconds). One whose side is already on
// defence is handed to his defence with that delay (its transition set runs him back); one whose
// side still has the shot in the air runs to his safety spot. blend is the caller's turn-in weight;
// the run here turns at once.
void Bhv_StartGetBack(COURT_ACTOR* player, float delay, float blend);
// The get-back state is on his stack.
int32_t Bhv_IsGettingBack(COURT_ACTOR* player);
// The safety spot of a player getting back: his own half, 20 ft short of half court, half his
// lateral offset (within 12 ft of the middle).
VECTOR4 ShotRole_GetBackSpot(const COURT_ACTOR* player);

// At free throws, the non-shooters who crash the boards: the players on the lane spots.
int32_t Bhv_CrashTest(COURT_ACTOR* player);

int32_t Bhv_FloorBalanceUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_GetBackUpdate(COURT_ACTOR* player, int32_t* data);
