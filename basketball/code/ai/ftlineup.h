// The free-throw line-up: the shooter walks to the line, turns to the basket and shoots after a
// pause; the rebounders take the lane spots and strike their stances; the others spread out
// behind; a retriever under the basket fetches the ball between attempts. The set-up places each
// player by the spot table and starts his state; every state ends when the free throws end.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    FT_SPOT_ROWS = 10,  // 0 the shooter's line, 1-9 the table
    FT_KIND_WALK = 0x12,
    FT_KIND_ROUTINE = 0x13,
    FT_KIND_AIM = 0x14,
    FT_KIND_SHOT = 0x15,
    FT_ACTION_SHOOT = 108,
};

constexpr uint64_t FT_STANCE_A = 0x80;
constexpr uint64_t FT_STANCE_B = 0x100;
constexpr uint64_t FT_STANCE_C = 0x200;
constexpr uint64_t FT_STANCES = FT_STANCE_A | FT_STANCE_B | FT_STANCE_C;
constexpr uint64_t FT_AT_LINE = 0x40000;
constexpr uint64_t FT_ON_LANE = 0x8000000;
constexpr float FT_LINE_Z = 816.864f;
constexpr float FT_RELEASE_MIN = 0.35f;   // s after the routine starts
constexpr float FT_RELEASE_SPAN = 1.2f;
constexpr float FT_LANE_WALK_ROUND = 91.44f;  // a rebounder this far off his spot's z walks round the lane

// One row of the spot table (for the basket at +z).
struct FT_SPOT_ROW {
    float x, z;
    int32_t lane;          // 1 a lane spot, 0 a line-up spot
    int32_t facingSign;    // lane spots: +1 faces +x
    int32_t stanceKind;
    int32_t sideFlag;
};

extern const BHV_STATE Bhv_FreeThrowShooter;
extern const BHV_STATE Bhv_FreeThrowApproach;
extern const BHV_STATE Bhv_LaneSpot;
extern const BHV_STATE Bhv_LineUpSpot;
extern const BHV_STATE Bhv_BallRetriever;

const FT_SPOT_ROW* FreeThrow_GetSpotRow(int32_t spot);  // null outside 1-9
// Team play's lane spot k (0 the line, 1-9 the table) for a basket at +z.
void Bhv_GetLaneSpot(int32_t spot, VECTOR4* out);
// The line spot of the shooter for the attacked end.
VECTOR4 FreeThrow_ShooterSpot(COURT_ACTOR* player, int32_t correct);
void FreeThrow_SpreadSpot(COURT_ACTOR* player, VECTOR4* spot, VECTOR4* facing);

void FreeThrow_SetInstantPlacement(int32_t on);
int32_t FreeThrow_GetInstantPlacement();
void FreeThrow_ClearInstantPlacement();
// Team play's free-throw set-up: the shooter goes to the line and every other on-court player takes
// his lane or line-up spot and state (the flag is team play's own and changes nothing here).
void TeamPlay_PlaceShooters(int32_t flag);
// The side's free-throw shooter is one of its court players (the call names him).
int32_t TeamPlay_HasFreeThrowShooter(TEAM_AI_RECORD* side);
// The next attempt: the shooter goes through his routine again.
void Bhv_FreeThrowReset(COURT_ACTOR* shooter);

void Bhv_StartFreeThrowShooter(COURT_ACTOR* player, const VECTOR4* spot);
void Bhv_StartFreeThrowApproach(COURT_ACTOR* player);
void Bhv_StartLaneSpot(COURT_ACTOR* player, const VECTOR4* spot, int32_t facingSign, int32_t stanceKind, int32_t sideFlag);
void Bhv_StartLineUpSpot(COURT_ACTOR* player, const VECTOR4* spot);
void Bhv_StartLineUpSpotFacing(COURT_ACTOR* player, const VECTOR4* spot, const VECTOR4* facing);
void Bhv_StartBallRetriever(COURT_ACTOR* player);
void Bhv_SetShootNow(COURT_ACTOR* player);
void Bhv_ClearShootNow(COURT_ACTOR* player);
int32_t Bhv_GetShootNow(COURT_ACTOR* player);
void FreeThrow_NudgeToX(COURT_ACTOR* player, float x);

int32_t Bhv_IsFreeThrowShooter(COURT_ACTOR* player);
int32_t Bhv_IsOnFreeThrowLaneSpot(COURT_ACTOR* player);
int32_t Bhv_IsOnLineUpSpot(COURT_ACTOR* player);
int32_t Bhv_IsBallRetriever(COURT_ACTOR* player);
int32_t Bhv_GetLaneSideFlag(COURT_ACTOR* player);
// A user skips the free-throw presentation: the shooter and every lane and line-up player stand on
// their spots at once, facing as their states face them.
void TeamPlay_SkipFreeThrowPresentation();
// The spot of whichever of the shooter, lane or line-up state is on the stack; 0 without one.
int32_t Bhv_GetFreeThrowSpot(COURT_ACTOR* player, VECTOR4* out);
// The free-throw state n on the stack: 1 a lane spot, 2 a line-up spot, 3 the shooter; or null.
BHV_FRAME* Bhv_FindPhase11State(COURT_ACTOR* actor, int32_t n);
// A computer shooter in his routine waits for his release time or his hold.
int32_t Bhv_FreeThrowWaits(COURT_ACTOR* actor);
int32_t FreeThrow_IsFarFromMiddle(COURT_ACTOR* player);
int32_t FreeThrow_IsReady(COURT_ACTOR* player);
int32_t Mvs_IsFlag80(COURT_ACTOR* player);
int32_t Mvs_IsFlag100(COURT_ACTOR* player);
int32_t Mvs_IsFlag200(COURT_ACTOR* player);
int32_t Mvs_IsFreeThrowMove(COURT_ACTOR* player);

int32_t Bhv_FreeThrowShooterUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_FreeThrowShooterExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_FreeThrowApproachUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_LaneSpotUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_LaneSpotExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_LineUpSpotUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_LineUpSpotExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_BallRetrieverUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_BallRetrieverExit(COURT_ACTOR* actor, int32_t* data);
