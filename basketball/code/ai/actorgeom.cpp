/*
 * Answers questions of distance, angle, facing, lane, court bounds and nearest actor or ball,
 * almost all of them on the floor plane with height ignored. The queries fetch places through
 * Position and BallPosition, which fall back to the court origin when there is no motion or
 * physics record, and pass them to FloorDistance, FloorAngle or Between. Angles are 16-bit turns
 * that wrap, so they are compared through AngleGap and not by plain subtraction. The only state
 * kept between calls is a small per-thread memo of angles to the game ball. The move state queries
 * read the kind of the current move, which the screen classification also depends on.
 */
#include "basketball/code/ai/actorgeom.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/gamestate.h"

namespace {

constexpr float kLaneSlack = 121.92f;
constexpr float kScreenNear = 121.92f;
constexpr float kScreenFar = 243.84f;
// A full turn is 65536 steps, so a quarter is 16384.
constexpr int32_t kQuarterTurn = 16384;
constexpr uint32_t kMoveLocked = 0x1;

const VECTOR4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

// Returns a reference into the motion record, not a copy, so it follows the actor and must not
// outlive that record. An actor without motion is placed at the origin, which keeps the callers
// free of null checks but gives them a real-looking position.
const VECTOR4& Position(const COURT_ACTOR* actor)
{
    return actor->motion != nullptr ? actor->motion->current.position : kOrigin;
}

const VECTOR4& BallPosition(const BALL_RECORD* ball)
{
    return ball != nullptr && ball->physics != nullptr ? ball->physics->position : kOrigin;
}

float FloorDistance(const VECTOR4& from, const VECTOR4& to)
{
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    return Math_Sqrt(dx * dx + dz * dz);
}

// The x offset goes first and the z offset second, so angle 0 points along +Z and a quarter turn
// along +X.
ANGLE16 FloorAngle(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

// The magnitude of a difference of two angles taken as a signed 16-bit value.
int32_t AngleGap(int32_t a, int32_t b)
{
    // Cutting the difference to 16 bits takes the short way round: 100 against 65500 gives -65400,
    // which wraps to 136. The result runs from 0 to 32768; the half turn is representable because
    // the negation is done in 32 bits.
    int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - b));
    return d < 0 ? -d : d;
}

// A direction on the floor, not a place: y and w are 0, and the length is the floor distance.
VECTOR4* Between(const VECTOR4& from, const VECTOR4& to, VECTOR4* out)
{
    out->x = to.x - from.x;
    out->y = 0.0f;
    out->z = to.z - from.z;
    out->w = 0.0f;
    return out;
}

// Follows the side now on offense, whichever team an actor belongs to, and lies at floor height.
// Actor_GetTargetBasketPosition goes by the actor's own team instead.
VECTOR4 OffenseBasket() { return VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f}; }

COURT_ACTOR* NextOnSide(const COURT_ACTOR* a) { return Actor_NextSameSide(a); }

// Walks the side's on-court list. The comparison is strict, so of two actors equally near the
// earlier in the list wins. Null comes back for a missing side or when nobody but skip is on the
// list.
COURT_ACTOR* Nearest(const TEAM_AI_RECORD* side, const COURT_ACTOR* skip, const VECTOR4& point)
{
    if (side == nullptr) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestDistance = FLT_MAX;
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = NextOnSide(a)) {
        if (a == skip) continue;
        float d = FloorDistance(Position(a), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

int32_t MoveKind(const COURT_ACTOR* actor) { return actor->moveState != nullptr ? MoveState_GetKind(actor->moveState) : -1; }

// One foot's part of the feet test: the overshoot per axis, the larger reach on the positive side
// and the smaller (more negative) on the negative side.
void TestFoot(const VECTOR4& foot, float limitX, float limitZ, int32_t* result, VECTOR4* overshoot, int32_t first)
{
    // A raised foot does not break the test, since only a foot on the floor makes the actor out.
    // The overshoot is still recorded for it, so a result of 1 can come with a nonzero overshoot.
    int32_t raised = foot.y > FEET_FLOOR_HEIGHT;
    if (foot.x > limitX) {
        float v = foot.x - limitX;
        // With limitX 700, feet at x 710 and 715 leave an overshoot of 15; at -710 and -715 they
        // leave -15. The sign thus tells which line was crossed.
        if (first || v > overshoot->x) overshoot->x = v;
        *result = *result && raised;
    }
    if (foot.x < -limitX) {
        float v = limitX + foot.x;
        if (first || v < overshoot->x) overshoot->x = v;
        *result = *result && raised;
    }
    if (foot.z > limitZ) {
        float v = foot.z - limitZ;
        if (first || v > overshoot->z) overshoot->z = v;
        *result = *result && raised;
    }
    if (foot.z < -limitZ) {
        float v = limitZ + foot.z;
        if (first || v < overshoot->z) overshoot->z = v;
        *result = *result && raised;
    }
}

}  // namespace

// ---- Positions and vectors ----

VECTOR4* Actor_GetPosition(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = Position(actor);
    return out;
}

VECTOR4* Actor_GetFloorPosition(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = Position(actor);
    out->y = 0.0f;
    return out;
}

float Actor_GetPosX(const COURT_ACTOR* actor) { return Position(actor).x; }
float Actor_GetPosY(const COURT_ACTOR* actor) { return Position(actor).y; }
float Actor_GetPosZ(const COURT_ACTOR* actor) { return Position(actor).z; }

// The actor's y is added to the standing root height, scaled to the actor, so y 0 means standing
// height. A scale that is zero, negative, infinite or not a number counts as 1, which keeps the
// lying-down test below from going wrong on it.
float Actor_GetRootHeight(const COURT_ACTOR* actor)
{
    const float scale = actor->scale > 0.0f && std::isfinite(actor->scale) ? actor->scale : 1.0f;
    return Position(actor).y + ACTOR_STANDING_ROOT_HEIGHT * scale;
}

int32_t Actor_IsLyingDown(const COURT_ACTOR* actor) { return Actor_GetRootHeight(actor) < ACTOR_LYING_ROOT_HEIGHT ? 1 : 0; }

// Only x and z of the target are copied; y and w stay 0. Without a motion record both the target
// and the returned value are 0, which a caller cannot tell from a real target at the origin.
float Actor_GetMoveTarget(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    if (actor->motion == nullptr) return 0.0f;
    out->x = actor->motion->moveTarget.x;
    out->z = actor->motion->moveTarget.z;
    return actor->motion->moveTargetValue;
}

BALL_RECORD* Actor_GetHeldBall(const COURT_ACTOR* actor) { return actor->heldProps; }
BALL_RECORD* Actor_GetHeldBallRaw(const COURT_ACTOR* actor) { return actor->heldProps; }

int32_t Actor_GetAttackDirection(const COURT_ACTOR* actor)
{
    // An actor without a team or game state attacks in direction 1, so callers can multiply by the
    // result without a check.
    if (actor == nullptr || actor->team == nullptr || actor->team->gameState == nullptr) return 1;
    return actor->team->gameState->attackDirection;
}

// Flips x and z together, which for direction -1 is a half turn about the vertical axis and not a
// reflection: (100, 0, 300) becomes (-100, 0, -300), and left stays left. The new vector is built
// before it is stored, so out may be v itself.
VECTOR4* Actor_MirrorByAttack(VECTOR4* out, const VECTOR4* v, const COURT_ACTOR* actor)
{
    float d = static_cast<float>(Actor_GetAttackDirection(actor));
    *out = VECTOR4{v->x * d, v->y, v->z * d, v->w};
    return out;
}

VECTOR4* Actor_GetTargetBasketPosition(VECTOR4* out, const COURT_ACTOR* actor)
{
    *out = VECTOR4{0.0f, BASKET_HEIGHT, static_cast<float>(Actor_GetAttackDirection(actor)) * BASKET_Z, 1.0f};
    return out;
}

VECTOR4* Actor_GetVectorToPoint(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out)
{
    return Between(Position(actor), *point, out);
}

// Points from a to b; swapping the arguments reverses the vector.
VECTOR4* Actor_GetVectorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b, VECTOR4* out)
{
    return Between(Position(a), Position(b), out);
}

VECTOR4* Actor_GetVectorToBall(const COURT_ACTOR* actor, VECTOR4* out)
{
    return Between(Position(actor), BallPosition(Ball_GetGameBall()), out);
}

VECTOR4* Actor_GetVectorToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball, VECTOR4* out)
{
    return Between(Position(actor), BallPosition(ball), out);
}

VECTOR4* Actor_GetVectorToOffenseBasket(const COURT_ACTOR* actor, VECTOR4* out)
{
    return Between(Position(actor), OffenseBasket(), out);
}

// ---- Distances ----

float Actor_GetDistToPoint(const COURT_ACTOR* actor, const VECTOR4* point) { return FloorDistance(Position(actor), *point); }
float Actor_GetDistToActor(const COURT_ACTOR* a, const COURT_ACTOR* b) { return FloorDistance(Position(a), Position(b)); }
float Actor_GetDistToBall(const COURT_ACTOR* actor) { return FloorDistance(Position(actor), BallPosition(Ball_GetGameBall())); }

// A null ball, or one without physics, is measured as if it lay at the origin.
float Actor_GetDistToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball)
{
    return FloorDistance(Position(actor), BallPosition(ball));
}

float Actor_GetDistanceToOffenseBasket(const COURT_ACTOR* actor) { return FloorDistance(Position(actor), OffenseBasket()); }

// ---- Angles ----

ANGLE16 Actor_GetAngleToPoint(const COURT_ACTOR* actor, const VECTOR4* point) { return FloorAngle(Position(actor), *point); }
ANGLE16 Actor_GetAngleToActor(const COURT_ACTOR* a, const COURT_ACTOR* b) { return FloorAngle(Position(a), Position(b)); }
namespace {

// Angles to the ball kept by the offset's bits: standing actors ask again each frame for the same
// offset while the ball is still, and the arc tangent need not be taken again. Each thread keeps
// its own; a zeroed entry holds the offset (0, 0) and its angle 0.
struct BALL_ANGLE_MEMO {
    // The raw float bits of the offset: x holds the x difference and z the z difference, in the
    // order MemoAtan2ToAngle receives them.
    uint32_t x, z;
    ANGLE16 angle;
};
// Tied to the shift by 26 in MemoAtan2ToAngle, which leaves 6 bits, an index from 0 to 63. Change
// both together, or the index runs past the table or leaves entries unused.
constexpr uint32_t kBallAngleMemos = 64;
thread_local BALL_ANGLE_MEMO t_ballAngles[kBallAngleMemos] = {};

ANGLE16 MemoAtan2ToAngle(float y, float x)
{
    const uint32_t yb = std::bit_cast<uint32_t>(y), xb = std::bit_cast<uint32_t>(x);
    BALL_ANGLE_MEMO& m = t_ballAngles[((yb * 0x9E3779B1u) ^ (xb * 0x85EBCA77u)) >> 26];
    // Keys are compared as bits, so a hit needs the very same offset; 0.0 and -0.0 are different
    // keys. Two offsets that share an entry simply overwrite each other, which costs a new
    // calculation but never gives a wrong angle.
    if (m.x != yb || m.z != xb) m = BALL_ANGLE_MEMO{yb, xb, Math_Atan2ToAngle(y, x)};
    return m.angle;
}

}  // namespace

ANGLE16 Actor_GetAngleToBall(const COURT_ACTOR* actor)
{
    const VECTOR4& from = Position(actor);
    const VECTOR4& to = BallPosition(Ball_GetGameBall());
    return MemoAtan2ToAngle(to.x - from.x, to.z - from.z);
}

ANGLE16 Actor_GetAngleToBallOf(const COURT_ACTOR* actor, const BALL_RECORD* ball)
{
    return FloorAngle(Position(actor), BallPosition(ball));
}

ANGLE16 Actor_GetAngleToOffenseBasket(const COURT_ACTOR* actor) { return FloorAngle(Position(actor), OffenseBasket()); }

// The angle at b between the direction to the offense basket and the direction to a. It is 0 when
// a stands on the line from b to the basket, and 32768 when a is straight behind b.
int32_t Actor_GetOffLineAngle(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const VECTOR4& from = Position(b);
    const VECTOR4 basket = OffenseBasket();
    const VECTOR4& to = Position(a);
    ANGLE16 d = 0, e = 0;  // FloorAngle(from, basket) and FloorAngle(from, to)
    Math_Atan2ToAnglePair(basket.x - from.x, basket.z - from.z, to.x - from.x, to.z - from.z, &d, &e);
    int32_t one = AngleGap(d, e);
    int32_t other = AngleGap(e, d);
    return one < other ? one : other;
}

int32_t Actor_IsWithinLineAngle(const COURT_ACTOR* a, const COURT_ACTOR* b, int32_t limit)
{
    return Actor_GetOffLineAngle(a, b) <= limit;
}

// ---- Facing ----

int32_t Actor_BodyFacesActor(const COURT_ACTOR* a, const COURT_ACTOR* b, int32_t limit)
{
    int32_t t = FloorAngle(Position(b), Position(a));
    return AngleGap(Actor_GetBodyHeading(const_cast<COURT_ACTOR*>(b)), t) <= limit;
}

int32_t Actor_BodyFacesActorWithin90(const COURT_ACTOR* a, const COURT_ACTOR* b) { return Actor_BodyFacesActor(a, b, kQuarterTurn); }

// Here width is the whole cone, half of it on each side, and the edge is excluded: with 8192 a gap
// of 4095 passes and 4096 fails. The facing comes from the animation, not from the body heading
// used above.
int32_t Actor_IsFacingPoint(const COURT_ACTOR* actor, const VECTOR4* point, int32_t width)
{
    int32_t t = FloorAngle(Position(actor), *point);
    return AngleGap(Anm_GetActorFacing(const_cast<COURT_ACTOR*>(actor)), t) < width / 2;
}

int32_t Actor_IsInLane(const COURT_ACTOR* a, const COURT_ACTOR* from, const VECTOR4* point, int32_t limit)
{
    const VECTOR4& origin = Position(from);
    // Actor a may stand a little beyond the point. With the point 500 from the origin, a at 600 is
    // still within 621.92, while a at 630 is rejected whatever its angle.
    if (FloorDistance(origin, *point) + kLaneSlack < FloorDistance(origin, Position(a))) return 0;
    return AngleGap(FloorAngle(origin, *point), FloorAngle(origin, Position(a))) <= limit;
}

int32_t Actor_IsInLaneToBall(const COURT_ACTOR* a, const COURT_ACTOR* from, int32_t limit)
{
    VECTOR4 ball = BallPosition(Ball_GetGameBall());
    return Actor_IsInLane(a, from, &ball, limit);
}

// ---- Court bounds ----

int32_t Actor_IsInBounds(const COURT_ACTOR* actor) { return Play_IsOnCourt(&Position(actor), 0.0f); }
int32_t Actor_IsInBoundsMargin(const COURT_ACTOR* actor, float margin) { return Play_IsOnCourt(&Position(actor), margin); }

// Tests both feet against court limits that a positive margin draws inward. The overshoot is
// cleared first, and the foot tested second may only enlarge it.
int32_t Actor_AreFeetInBounds(const COURT_ACTOR* actor, VECTOR4* overshoot, float margin)
{
    *overshoot = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // Without a skeleton the feet cannot be located, and the actor counts as in bounds.
    if (actor->jointMatrices == nullptr) return 1;
    float limitX = COURT_HALF_WIDTH - margin;
    float limitZ = COURT_HALF_LENGTH - margin;
    int32_t result = 1;
    VECTOR4 foot;
    // The joint number is turned into a byte offset into the matrix array, which is the form the
    // call takes.
    Actor_GetJointPosition(actor, ACTOR_JOINT_FOOT_A * static_cast<int32_t>(sizeof(MATRIX4)), &foot);
    TestFoot(foot, limitX, limitZ, &result, overshoot, 1);
    Actor_GetJointPosition(actor, ACTOR_JOINT_FOOT_B * static_cast<int32_t>(sizeof(MATRIX4)), &foot);
    TestFoot(foot, limitX, limitZ, &result, overshoot, 0);
    // In this state the feet alone are not enough: the actor's own position must be on the court
    // too, tested without the margin.
    if (Mvs_IsOnFloorWithBall(actor)) result = result && Play_IsOnCourt(&Position(actor), 0.0f);
    return result;
}

// ---- Nearest ----

COURT_ACTOR* TeamAI_FindNearestPlayer(const TEAM_AI_RECORD* side, const COURT_ACTOR* skip, const VECTOR4* point)
{
    return Nearest(side, skip, *point);
}

COURT_ACTOR* TeamAI_FindNearestToBall(const TEAM_AI_RECORD* side)
{
    return Nearest(side, nullptr, BallPosition(Ball_GetGameBall()));
}

COURT_ACTOR* TeamAI_FindNearestToBallOf(const TEAM_AI_RECORD* side, const BALL_RECORD* ball)
{
    return Nearest(side, nullptr, BallPosition(ball));
}

COURT_ACTOR* Actor_FindNearestOpponent(const COURT_ACTOR* actor)
{
    if (actor->team == nullptr) return nullptr;
    return Nearest(actor->team->opponent, nullptr, Position(actor));
}

// The actor is passed as skip, since otherwise it would find itself at distance 0.
COURT_ACTOR* Actor_FindNearestTeammate(const COURT_ACTOR* actor) { return Nearest(actor->team, actor, Position(actor)); }

BALL_RECORD* Actor_FindNearestFreeBall(const COURT_ACTOR* actor)
{
    BALL_RECORD* best = nullptr;
    float bestDistance = FLT_MAX;
    for (BALL_RECORD* ball = Ball_GetList(); ball != nullptr; ball = ball->nextBall) {
        // A ball somebody holds is passed over, however near it is.
        if (ball->holder != nullptr) continue;
        // Indices past the mask's 25 balls wrap into it; such a ball may never be held.
        if (ball->index < 0 || ball->index >= 25 || !Actor_MayHoldBall(actor, ball->index)) continue;
        float d = FloorDistance(Position(actor), BallPosition(ball));
        if (d < bestDistance) {
            bestDistance = d;
            best = ball;
        }
    }
    return best;
}

// ---- Move state ----

int32_t Actor_IsMoveLocked(const COURT_ACTOR* actor)
{
    return actor->moveState != nullptr && (actor->moveState->lock & kMoveLocked) != 0;
}

// The kind is the top byte of the move's kind word, so 0x2E000001 gives 0x2E. Without a state or a
// current move the result is -1, which equals none of the kinds tested below.
int32_t MoveState_GetKind(const MOVE_STATE* state)
{
    if (state == nullptr || state->current == nullptr) return -1;
    return static_cast<int32_t>(state->current->kind >> 24);
}

int32_t MoveState_IsKind09(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x09; }
int32_t MoveState_IsKind10(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x10; }
int32_t MoveState_IsKind11(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x11; }
int32_t MoveState_IsKind1D(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x1D; }
int32_t MoveState_IsKind20(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x20; }
int32_t MoveState_IsKind21(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x21; }
int32_t MoveState_IsKind29(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x29; }
int32_t MoveState_IsKind2E(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x2E; }
int32_t MoveState_IsKind2F(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x2F; }
int32_t MoveState_IsKind35(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x35; }
int32_t MoveState_IsKind36(const MOVE_STATE* state) { return MoveState_GetKind(state) == 0x36; }

int32_t MoveState_IsKind20Or29Or2E(const MOVE_STATE* state)
{
    int32_t k = MoveState_GetKind(state);
    return k == 0x20 || k == 0x29 || k == 0x2E;
}

// Returns 0 when c is not in a screen move; otherwise the code depends on where c lies as seen
// from a toward b, and on how far apart a and b are. The order of the tests matters: c lying
// behind a gives 3 before distance is looked at.
int32_t Actor_ClassifyScreen(const COURT_ACTOR* a, const COURT_ACTOR* b, const COURT_ACTOR* c)
{
    if (MoveKind(c) != MOVE_KIND_SCREEN) return 0;
    const VECTOR4& pa = Position(a);
    const VECTOR4& pb = Position(b);
    const VECTOR4& pc = Position(c);
    // Negative when c is more than a quarter turn off the direction from a to b. With a at z 0 and
    // b at z 200, c at z -100 gives -20000.
    float dot = (pb.x - pa.x) * (pc.x - pa.x) + (pb.z - pa.z) * (pc.z - pa.z);
    if (dot < 0.0f) return 3;
    float r = FloorDistance(pa, pb);
    if (r <= kScreenNear) return 2;
    if (r > kScreenFar) return 4;
    // Multiplying z by the direction makes larger values lie nearer the offense basket at either
    // end. With a at z 0 and b at z 200, direction 1 compares 0 with 200 and gives 1, while
    // direction -1 compares 0 with -200 and gives 3.
    float d = static_cast<float>(Game_GetOffenseDirection());
    return d * pa.z <= d * pb.z ? 1 : 3;
}

// ---- Vectors ----

VECTOR4* Math_FloorVectorBetween(const VECTOR4* a, const VECTOR4* b, VECTOR4* out) { return Between(*a, *b, out); }
float Vector_GetX(const VECTOR4* v) { return v->x; }
float Vector_GetY(const VECTOR4* v) { return v->y; }
float Vector_GetZ(const VECTOR4* v) { return v->z; }
void Vector_SetX(VECTOR4* v, float x) { v->x = x; }
void Vector_SetY(VECTOR4* v, float y) { v->y = y; }
void Vector_SetZ(VECTOR4* v, float z) { v->z = z; }
