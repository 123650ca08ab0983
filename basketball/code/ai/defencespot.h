// Where a defender stands against his man in man-to-man play and the sets that reuse it: off the
// ball between the man, the ball and the basket, sagging by distance and pressure, held to the
// set's guarding depth and blended toward the help spot; on the ball in front of the handler at a
// gap that follows the pressure wanted, turned to force him toward the sideline. Beside it the
// per-attacker flags of the shared defence state and the geometry the other defence parts share.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;

enum : int32_t { GUARD_MODE_SPECIAL = 4 };

// Built per call.
struct GUARD_CONTEXT {
    VECTOR4 toBasket;  // attacker to the offence basket, unit, horizontal
    VECTOR4 toBall;    // attacker to the ball point, unit
    VECTOR4 ballPoint;
    COURT_ACTOR* defender;
    COURT_ACTOR* attacker;
    int32_t mode;  // the set extent 0-3, or GUARD_MODE_SPECIAL
    float pressure;
    float basketDistance;
    float endLineDistance;
    float ballDistance;
    float depthLimit;
    float depthMargin;
    float ballSideExtra;
    float spacing;
    float ballSide;
    int32_t basketAngle;
    int32_t ballAngle;
    int32_t maxTurn;
    int32_t inRange;
    int32_t deep;
    int32_t fronting;
    int32_t forcedSink;
};

void ManDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void OffBall_Spot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void OffBall_SinkSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
void OnBall_Spot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker);
// The on-ball spot turned at least 'turn' away from the direction to the attacker's own defender
// when another teammate guards him closely; OnBall_SpotWithMaxTurn is the behaviours' name for it.
void OnBall_SpotWithTurn(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker, int32_t turn);
void OnBall_SpotWithMaxTurn(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker, int32_t turn);
void OnBall_SpotInMode(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker, int32_t mode);

COURT_ACTOR* GuardContext_Init(GUARD_CONTEXT* ctx, COURT_ACTOR* defender, COURT_ACTOR* attacker, int32_t mode);
void GuardContext_ComputeDepth(GUARD_CONTEXT* ctx);
void GuardContext_ClampDepth(VECTOR4* spot, const GUARD_CONTEXT* ctx);
void GuardContext_HoldLine(VECTOR4* spot, const GUARD_CONTEXT* ctx);
void GuardContext_UpdateFlags(GUARD_CONTEXT* ctx);
float GuardContext_GetBackoff(const GUARD_CONTEXT* ctx);

float OnBall_GetPressure(COURT_ACTOR* defender, COURT_ACTOR* attacker);
float OnBall_GetPressureSetting(COURT_ACTOR* attacker, COURT_ACTOR* defender);
float OnBall_GetAutoPressure(COURT_ACTOR* attacker, COURT_ACTOR* defender);
int32_t OnBall_IsBeaten(COURT_ACTOR* defender, COURT_ACTOR* attacker);
int32_t OffBall_IsBeaten(COURT_ACTOR* defender, COURT_ACTOR* attacker);

void Defense_UpdateAttackerFlags(TEAM_AI_RECORD* team);
int32_t PostDefense_CheckFront(COURT_ACTOR* defender, COURT_ACTOR* attacker);

float Defense_SignedLineDistance(const COURT_ACTOR* defender, const COURT_ACTOR* attacker);
void Defense_SpotOnBasketLine(VECTOR4* out, const COURT_ACTOR* player, float d);
// The point a player faces from: his floor position, or midway between his feet while his model is
// turning on them (instance flag 0x10).
void Defense_FacingPoint(const COURT_ACTOR* player, VECTOR4* out);
// Where a player is heading: his motion target in move kind 0x0A or a special move (kinds
// 0x8B-0x8E), else his position one second on at his current velocity.
void Defense_MovePoint(const COURT_ACTOR* player, VECTOR4* out);
// 1 when he moves at 60.96 cm/s or faster in a direction within angle of the direction to point.
int32_t Defense_IsMovingToward(const COURT_ACTOR* player, const VECTOR4* point, int32_t angle);
// 1 when his move flags have any of 0x380 and his stick, pushed, points within angle of point.
int32_t Defense_IsStickToward(const COURT_ACTOR* player, const VECTOR4* point, int32_t angle);
// A piecewise-linear curve over n (x, y) keys, clamped at both ends.
float Defense_Curve(const float (*keys)[2], int32_t n, float x);
