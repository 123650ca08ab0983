// Actor geometry: where an actor stands, how far and in which direction another actor, a point, a
// ball or a basket lies, whether he is inside the court, whom he faces and who is nearest.
// Distances are horizontal (the height is ignored); angles are ANGLE16 with 0 along +z and 16384
// along +x; vectors come back with y = 0 unless said otherwise.
#pragma once

#include <cstdint>

#include "basketball/code/ai/courtbounds.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct MOVE_STATE;
struct TEAM_AI_RECORD;

enum : int32_t {
    MOVE_KIND_SCREEN = 0x1D,
};

constexpr float BASKET_Z = 1272.54f;
constexpr float BASKET_HEIGHT = 304.8f;
constexpr float FEET_FLOOR_HEIGHT = 20.32f;

// ---- Positions and vectors ----
VECTOR4* Actor_GetPosition(const COURT_ACTOR* actor, VECTOR4* out);
VECTOR4* Actor_GetFloorPosition(const COURT_ACTOR* actor, VECTOR4* out);
float Actor_GetPosX(const COURT_ACTOR* actor);
float Actor_GetPosY(const COURT_ACTOR* actor);
float Actor_GetPosZ(const COURT_ACTOR* actor);
float Actor_GetMoveTarget(const COURT_ACTOR* actor, VECTOR4* out);
BALL_RECORD* Actor_GetHeldBall(const COURT_ACTOR* actor);
BALL_RECORD* Actor_GetHeldBallRaw(const COURT_ACTOR* actor);
int32_t Actor_GetAttackDirection(const COURT_ACTOR* actor);  // +1 without a side
VECTOR4* Actor_MirrorByAttack(VECTOR4* out, const VECTOR4* v, const COURT_ACTOR* actor);
VECTOR4* Actor_GetTargetBasketPosition(VECTOR4* out, const COURT_ACTOR* actor);
VECTOR4* Actor_GetVectorToPoint(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out);
VECTOR4* Actor_GetVectorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b, VECTOR4* out);
VECTOR4* Actor_GetVectorToBall(const COURT_ACTOR* actor, VECTOR4* out);
VECTOR4* Actor_GetVectorToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball, VECTOR4* out);
VECTOR4* Actor_GetVectorToOffenseBasket(const COURT_ACTOR* actor, VECTOR4* out);

// ---- Body height ----
// The clips' root track carries the root's rise over a standing pose (0 standing, above it in a
// jump), so a position's y is that rise and positions stay on the floor. The root itself (the
// hips) stands this high over the floor in the standing pose, at scale 1.
constexpr float ACTOR_STANDING_ROOT_HEIGHT = 91.44f;
// An actor whose root is lower than this lies on the floor.
constexpr float ACTOR_LYING_ROOT_HEIGHT = 60.96f;
// How high the actor's root stands over the floor (cm): what every "is he standing" test reads.
float Actor_GetRootHeight(const COURT_ACTOR* actor);
int32_t Actor_IsLyingDown(const COURT_ACTOR* actor);

// ---- Distances (cm) ----
float Actor_GetDistToPoint(const COURT_ACTOR* actor, const VECTOR4* point);
float Actor_GetDistToActor(const COURT_ACTOR* a, const COURT_ACTOR* b);
float Actor_GetDistToBall(const COURT_ACTOR* actor);
float Actor_GetDistToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball);
float Actor_GetDistanceToOffenseBasket(const COURT_ACTOR* actor);

// ---- Angles ----
ANGLE16 Actor_GetAngleToPoint(const COURT_ACTOR* actor, const VECTOR4* point);
ANGLE16 Actor_GetAngleToActor(const COURT_ACTOR* a, const COURT_ACTOR* b);
ANGLE16 Actor_GetAngleToBall(const COURT_ACTOR* actor);
ANGLE16 Actor_GetAngleToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball);
ANGLE16 Actor_GetAngleToOffenseBasket(const COURT_ACTOR* actor);
int32_t Actor_GetOffLineAngle(const COURT_ACTOR* a, const COURT_ACTOR* b);
int32_t Actor_IsWithinLineAngle(const COURT_ACTOR* a, const COURT_ACTOR* b, int32_t limit);

// ---- Facing ----
int32_t Actor_BodyFacesActor(const COURT_ACTOR* a, const COURT_ACTOR* b, int32_t limit);
int32_t Actor_BodyFacesActorWithin90(const COURT_ACTOR* a, const COURT_ACTOR* b);
int32_t Actor_IsFacingPoint(const COURT_ACTOR* actor, const VECTOR4* point, int32_t width);
int32_t Actor_IsInLane(const COURT_ACTOR* a, const COURT_ACTOR* from, const VECTOR4* point, int32_t limit);
int32_t Actor_IsInLaneToBall(const COURT_ACTOR* a, const COURT_ACTOR* from, int32_t limit);

// ---- Court bounds ----
int32_t Actor_IsInBounds(const COURT_ACTOR* actor);
int32_t Actor_IsInBoundsMargin(const COURT_ACTOR* actor, float margin);
// 1 when neither foot touches the floor outside the court shrunk by margin; overshoot gets how far
// the feet reach out on each axis (0 where they do not).
int32_t Actor_AreFeetInBounds(const COURT_ACTOR* actor, VECTOR4* overshoot, float margin);

// ---- Nearest (the first of equals in list order wins) ----
COURT_ACTOR* TeamAI_FindNearestPlayer(const TEAM_AI_RECORD* side, const COURT_ACTOR* skip, const VECTOR4* point);
COURT_ACTOR* TeamAI_FindNearestToBall(const TEAM_AI_RECORD* side);
COURT_ACTOR* TeamAI_FindNearestToBallOf(const TEAM_AI_RECORD* side, const BALL_RECORD* ball);
COURT_ACTOR* Actor_FindNearestOpponent(const COURT_ACTOR* actor);
COURT_ACTOR* Actor_FindNearestTeammate(const COURT_ACTOR* actor);
BALL_RECORD* Actor_FindNearestFreeBall(const COURT_ACTOR* actor);

// ---- Move state ----
int32_t Actor_IsMoveLocked(const COURT_ACTOR* actor);
int32_t MoveState_GetKind(const MOVE_STATE* state);
int32_t MoveState_IsKind09(const MOVE_STATE* state);
int32_t MoveState_IsKind10(const MOVE_STATE* state);
int32_t MoveState_IsKind11(const MOVE_STATE* state);
int32_t MoveState_IsKind1D(const MOVE_STATE* state);
int32_t MoveState_IsKind20(const MOVE_STATE* state);
int32_t MoveState_IsKind21(const MOVE_STATE* state);
int32_t MoveState_IsKind29(const MOVE_STATE* state);
int32_t MoveState_IsKind2E(const MOVE_STATE* state);
int32_t MoveState_IsKind2F(const MOVE_STATE* state);
int32_t MoveState_IsKind35(const MOVE_STATE* state);
int32_t MoveState_IsKind36(const MOVE_STATE* state);
int32_t MoveState_IsKind20Or29Or2E(const MOVE_STATE* state);
// 0 unless c is screening; 3 when b stands behind a as seen from c's side, 2 close, 4 far, else 1
// or 3 by who is nearer the attacked basket.
int32_t Actor_ClassifyScreen(const COURT_ACTOR* a, const COURT_ACTOR* b, const COURT_ACTOR* c);

// ---- Vectors ----
VECTOR4* Math_FloorVectorBetween(const VECTOR4* a, const VECTOR4* b, VECTOR4* out);
float Vector_GetX(const VECTOR4* v);
float Vector_GetY(const VECTOR4* v);
float Vector_GetZ(const VECTOR4* v);
void Vector_SetX(VECTOR4* v, float x);
void Vector_SetY(VECTOR4* v, float y);
void Vector_SetZ(VECTOR4* v, float z);
