// Take-charge moves: the stance a defender plants in a ball handler's path (kind 0x2F), the contact
// judgement between a charge, a blocking foul and a plain collision, the defender's fall and the
// handler's brace and side-hit reactions (kind 0x26), and the two-player collision clips. Calls go
// through the game's foul roll.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/move.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;

enum : int32_t {
    TAKE_CHARGE_KIND = 0x2F,
    CHARGE_REACTION_KIND = 0x26,
    CHARGE_VERDICT_NONE = 0,
    CHARGE_VERDICT_CHARGE = 2,
    CHARGE_VERDICT_BLOCK = 3,
    CHARGE_FALL_ROWS = 4,
    CHARGE_SIDE_HIT_ROWS = 9,
    CHARGE_COLLISION_ROWS = 12,
    CHARGE_FOUL_KIND = 1,  // foul roll kinds
    BLOCK_FOUL_KIND = 2,
    CHARGE_SCRIPT_IN_PATH = 282,
    CHARGE_SCRIPT_SLIDE_LEFT = 283,
    CHARGE_SCRIPT_SLIDE_RIGHT = 284,
    CHARGE_SCRIPT_BRACE = 334,
};
constexpr float CHARGE_IMPULSE_LIMIT = 2.0f;
constexpr float CHARGE_PATH_OFFSET = 51.816f;
constexpr float CHARGE_SIDE_HIT_HEIGHT = 115.824f;

extern const MOVE_DESCRIPTOR MoveDesc_TakeCharge;
extern const MOVE_DESCRIPTOR MoveDesc_ChargeFall;
extern const MOVE_DESCRIPTOR MoveDesc_ChargeBrace;
extern const MOVE_DESCRIPTOR MoveDesc_SideHit;
extern const MOVE_DESCRIPTOR MoveDesc_ChargeCollisionPair;
extern const MOVE_DESCRIPTOR MoveDesc_BodyUpAttacker;
extern const MOVE_DESCRIPTOR MoveDesc_BodyUpDefender;

// The stance's words in the move parameter block.
struct TAKE_CHARGE_PARAMS {
    float slideX, slideZ;  // cm/s
    float slideTime;       // seconds left
    float setTime;         // game time the feet are set; 3.4028235e38 until known
    float impulse;         // accumulated contact impulse
    int32_t verdict;       // CHARGE_VERDICT_*
    int32_t fallAllowed;
};
struct CHARGE_FALL_PARAMS {
    int32_t hitAngle;  // ANGLE16
    int32_t chargeFlag;
    float fallChance;
    int32_t followUp;  // the get-up's fall type, 0 none
    float smoothTime;
    float smoothLength;  // -1: none
    float smoothValue;
    float heightStart;
    float heightSpan;
};
TAKE_CHARGE_PARAMS* Mvs_GetTakeChargeParams(COURT_ACTOR* actor);
CHARGE_FALL_PARAMS* Mvs_GetChargeFallParams(COURT_ACTOR* actor);

void Mvs_TakeChargeStartFunction(COURT_ACTOR* actor);
void Mvs_TakeChargeUpdateFunction(COURT_ACTOR* actor);
void Mvs_TakeChargeEndFunction(COURT_ACTOR* actor, intptr_t incoming);
int32_t Mvs_TakeChargeContact(COURT_ACTOR* defender, COURT_ACTOR* other,
                    const VECTOR4* selfPush, const VECTOR4* otherPush);
int32_t Mvs_ResolveStanceHit(COURT_ACTOR* attacker, COURT_ACTOR* defender, float now);
int32_t Mvs_StartChargeReaction(COURT_ACTOR* handler, COURT_ACTOR* defender);
void Mvs_StartChargeFall(COURT_ACTOR* victim, COURT_ACTOR* other, int32_t hitAngle, int32_t chargeFlag);
void Mvs_StartChargeFallToward(COURT_ACTOR* victim, COURT_ACTOR* other, int32_t chargeFlag);
void Mvs_StartSideHit(COURT_ACTOR* victim, COURT_ACTOR* hitter, int32_t hitAngle);
// The fall clip's landing token: the body settles onto the floor over a short smoothing.
void Mvs_ChargeLanding(COURT_ACTOR* actor);
int32_t Mvs_TryCollisionPair(COURT_ACTOR* attacker, COURT_ACTOR* defender);
int32_t Mvs_IsInTakeCharge(const COURT_ACTOR* actor);
// Script function 48.
int32_t Mvs_SetChargeReadyTime(COURT_ACTOR* actor, int32_t immediate, int32_t, int32_t);

void Mvs_ChargeFallStartFunction(COURT_ACTOR* actor);
void Mvs_ChargeFallUpdateFunction(COURT_ACTOR* actor);
void Mvs_ChargeAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_ChargeEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_ChargeBraceStartFunction(COURT_ACTOR* actor);
void Mvs_ChargeReactionUpdateFunction(COURT_ACTOR* actor);
void Mvs_SideHitStartFunction(COURT_ACTOR* actor);
void Mvs_TakeChargeCollisionEndMoveFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_ChargeKnockBall(COURT_ACTOR* actor);
void Mvs_ChargeGetUpToken(COURT_ACTOR* actor);
void Mvs_InitCollisionPairs();
// The drive body-up: a set defender cuts off a driving ball handler (tried from the stance start).
int32_t Mvs_TryBodyUp(COURT_ACTOR* defender);
void Mvs_BodyUpUpdateFunction(COURT_ACTOR* actor);
void Mvs_BodyUpEndFunction(COURT_ACTOR* actor, intptr_t incoming);
// The body-up's chance of success by the rating difference (defender's mean of 20 and 21 less the
// attacker's 6), and whether the attacker passes the drive tests (the row choice aside).
float Mvs_GetBodyUpSuccessChance(float difference);
int32_t Mvs_IsBodyUpDrive(COURT_ACTOR* attacker, COURT_ACTOR* defender);

// The defender's signed offset from the attacker's line of travel t seconds ahead (right positive).
float Mvs_PredictPathSide(COURT_ACTOR* attacker, COURT_ACTOR* defender, float t, VECTOR4* ahead);
// The calls' chances: the charge and blocking curves over a slider (0..1; outside or not a number
// held to 0..1). kind 0 the contact curve, 1 the stance-hit curve.
float Mvs_GetChargeCallChance(float slider, int32_t kind);
// The fall table's and side-hit table's rows for an angle: -1 past every bound.
int32_t Mvs_FindFallRow(int32_t angle);
int32_t Mvs_FindSideHitRow(int32_t angle);

// The clips by name from a package; tests set them directly.
int32_t Mvs_BindChargeClips(NAME_HASH package);
void Mvs_SetChargeFallClip(int32_t row, const ANM_CLIP* clip);   // rows 0-3; 4 the called charge, 5 its miss
void Mvs_SetSideHitClip(int32_t row, const ANM_CLIP* clip);
void Mvs_ClearChargeClips();
