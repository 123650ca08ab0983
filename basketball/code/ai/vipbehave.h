// The behaviours a side that plays back a VIP gives its players: hold the ball a moment and then
// chain the VIP's favourite dribble moves, run to a spot (driving or not), attack the basket with
// his drive, handling and coverage moves, wait for the ball, and finish. The dribble moves are
// the VIP's counters turned into requests for the dribble-move sequences.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct DRIBBLE_SEQUENCE;

extern const BHV_STATE VIP_HOLD_THEN_MOVES;
extern const BHV_STATE VIP_WAIT;
extern const BHV_STATE VIP_MOVE_TO;
extern const BHV_STATE VIP_MOVE_TO_FAST;
extern const BHV_STATE VIP_ATTACK;
extern const BHV_STATE VIP_FINISH;

enum : int32_t {
    VIP_REQUEST_RECORDS = 27,
};

// The request tables: an index to its record, null for no request.
enum VIP_REQUEST_TABLE : int32_t {
    VIP_REQUESTS_HOLD,      // 0-3
    VIP_REQUESTS_DRIVE,     // 0-5
    VIP_REQUESTS_DRIVE_ALT, // 0-5
    VIP_REQUESTS_CATCH,     // 0-7
    VIP_REQUESTS_COVERAGE,  // 0-7
    VIP_REQUESTS_HANDLING,  // 0-7
};
const DRIBBLE_SEQUENCE* Vip_GetRequestRecord(int32_t n);  // R1..R27 as 1..27
const DRIBBLE_SEQUENCE* Vip_GetRequest(VIP_REQUEST_TABLE table, int32_t index);

// ---- Pushing ----
void Vip_PushHoldThenMoves(COURT_ACTOR* player, float seconds);
void Vip_PushWait(COURT_ACTOR* player);
void Vip_PushWaitForBall(COURT_ACTOR* player);
// Refused (0) while a wait with the set-bit flag is on the stack.
int32_t Vip_PushWaitUntil(COURT_ACTOR* player, float seconds);
void Vip_PushMoveTo(COURT_ACTOR* player, const VECTOR4* point, int32_t speedClass, int32_t drive);
void Vip_PushMoveToFast(COURT_ACTOR* player, const VECTOR4* point);
// point null: where he stands. facing: a coverage move may follow; moves: ball-handling moves.
void Vip_PushAttack(COURT_ACTOR* player, const VECTOR4* point, int32_t facing, int32_t moves, float duration);
void Vip_PushFinish(COURT_ACTOR* player);

// ---- Tests ----
int32_t Vip_IsInPlaybackBehaviour(COURT_ACTOR* player);
int32_t Vip_IsAttackingOrBlocked(COURT_ACTOR* player);
int32_t Vip_IsWaiting(COURT_ACTOR* player);
int32_t Vip_GetWaitFlag(COURT_ACTOR* player);
int32_t Vip_IsMovingTo(COURT_ACTOR* player);
int32_t Vip_GetMoveToDriveFlag(COURT_ACTOR* player);
int32_t Vip_IsMovingToFast(COURT_ACTOR* player);
int32_t Vip_HasFinish(COURT_ACTOR* player);
// The blocking states: a dribble-move sequence, or the shot state of a computer player.
int32_t Vip_IsBlocked(COURT_ACTOR* player);
void Vip_EndPlaybackMove(COURT_ACTOR* player);

// ---- Move choices (each true when it pushed a request) ----
int32_t Vip_TryCatchMove(COURT_ACTOR* player, float distance);
int32_t Vip_TryBallHandlingMove(COURT_ACTOR* player, int32_t* special);
int32_t Vip_TryDriveMove(COURT_ACTOR* player);
int32_t Vip_TryDriveMoveAlt(COURT_ACTOR* player);
int32_t Vip_TryCoverageMove(COURT_ACTOR* player);
int32_t Vip_RequestHandlingMove(COURT_ACTOR* player, int32_t index);
int32_t Vip_PlayPassMove(COURT_ACTOR* player, int32_t kind);
int32_t Vip_IsDefenderAhead(const COURT_ACTOR* player, const COURT_ACTOR* opponent);
// The teammate with the best pass score from the player, and that score; null for none.
COURT_ACTOR* Vip_FindBestPassTarget(COURT_ACTOR* player, float* score);
