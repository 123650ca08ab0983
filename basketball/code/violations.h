// Live-play rules: the violation counts the referees run while the ball is live, and the court
// tests the rules and much of the gameplay use (the attacked half, the lane, the three-point
// line, the restricted area, a player's foot points), with the score margin and a few small
// rule tests. Positions are court centimetres; "direction" is the offence's attack direction,
// so z x direction grows toward the attacked basket.
#pragma once

#include <cstdint>

#include "basketball/code/gametimer.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct TEAM_AI_RECORD;

constexpr float COURT_LANE_DEPTH_Z = 853.44f;   // the free-throw line
constexpr float COURT_LANE_HALF_WIDTH = 243.84f;
constexpr float COURT_BASKET_Z = 1272.54f;
constexpr float COURT_ARC_RADIUS = 723.9f;
constexpr float COURT_CORNER_X = 670.56f;
constexpr float COURT_CORNER_Z = 1005.84f;
constexpr float COURT_RESTRICTED_RADIUS = 121.92f + 4.0f * 2.54f;

// A heel or toe point of the render skeleton.
struct FOOT_POINT {
    int32_t bone;
    VECTOR4 offset;  // cm in the bone's space
};
enum : int32_t { FOOT_POINTS = 4 };
const FOOT_POINT* Court_GetFootPoints();
// The foot point in the world: through the bone's current matrix, or the actor's position when
// it has no skeleton.
VECTOR4* Court_GetFootPoint(const COURT_ACTOR* player, int32_t index, VECTOR4* out);

// ---- Court tests ----
int32_t Court_IsInsideAttackedHalf(const VECTOR4* point, int32_t direction, float margin);
int32_t Court_IsInLaneDepth(const VECTOR4* point, int32_t direction, float margin);
int32_t Court_IsInOffensiveZone(const VECTOR4* point, float margin);
int32_t Court_PlayerIsInOffensiveZone(const COURT_ACTOR* player, float margin);
float Court_DistanceBeyondArc(const VECTOR4* point, int32_t direction);
float Court_DistanceBeyondArcForOffence(const VECTOR4* point);
int32_t Court_IsPointInZone(const VECTOR4* point, float margin);
int32_t Court_AreAllInZone(COURT_ACTOR* player);
int32_t Court_IsNearBasket(const VECTOR4* point);
int32_t Court_IsAnyFootNearBasket(const COURT_ACTOR* player);

// ---- Score and small rule tests ----
int32_t Game_GetHomePoints();
int32_t Game_GetAwayPoints();
int32_t Game_GetScoreMargin(TEAM_AI_RECORD* side);
float Game_GetShootingFoulFactor();
int32_t Game_IsRestartFromSideline();
int32_t Game_IsLateInPeriod();
int32_t Game_IsAttackingForward();
int32_t Game_TestCharge(COURT_ACTOR* attacker, COURT_ACTOR* defender);
int32_t Game_IsMoveKind2A(uint32_t moveId);
int32_t Game_HasPostControlFlags(const COURT_ACTOR* player);

// ---- Half-court game, low ball, ball out and a shot still in the air ----
void Game_CheckHalfCourtTakeBack();
void Game_CheckBallLow(BALL_RECORD* ball);
int32_t Player_CheckHeldBallOut(COURT_ACTOR* player);
int32_t Ball_CanStillScore(const BALL_RECORD* ball);

// ---- Violation counts ----
void Game_UpdateViolationCounts();
void Game_UpdateBackcourtCount(COURT_ACTOR* holder);
void Game_CheckOutOfBounds(COURT_ACTOR* holder);
void Game_CheckShotClockExpiry();
void Game_CheckBackToBasket(COURT_ACTOR* holder);
void Game_CheckLaneCounts();
void Game_ResetLaneCounts();
void Game_ResetViolationState();
float Game_GetLaneCountStart();
float Game_GetSlotLaneCount(const COURT_ACTOR* player);
void Game_RefillBackcourtCount();
int32_t Game_IsPossessionChangeCountOver();
// 1 when no pass of this passer can go back over the half-court line: outside live play, without
// the backcourt rule, before his side has brought the ball across, or from his own backcourt.
int32_t Ctrl_IsBackcourtExempt(COURT_ACTOR* passer);
int32_t Game_IsShotClockViolationDue();
void Game_RefillBackToBasket();
void Game_SetSlotCount(GAME_TIMER* count, float value);
float Game_GetSlotCount(const GAME_TIMER* count);
void Game_RefillSlotCount45(GAME_TIMER* count);
void Game_RefillSlotCount40(GAME_TIMER* count);
