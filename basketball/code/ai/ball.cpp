/*
 * Keeps the game's balls, and the mops, in one pool and moves them between actors. A hand-over
 * detaches the ball from its old holder before linking it into the new holder's prop list, and the
 * steps keep record state, player possession, events and time stamps in agreement. A free ball's
 * record also carries the forecast of where and when it comes down, which Ball_PredictRebound
 * writes and Ball_GetNearFloorPoint reads. Drawing runs position and spin on by the unspent part
 * of the physics step without changing the record. Custom heap functions have to be set before
 * Ball_CreatePool, which in turn precedes the other ball calls.
 */
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/rebound.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/limbtarget.h"
#include "core/heap.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gametimer.h"
#include "common/code/arena/floorsco.h"

namespace {

// Both search heights are in cm. Ball_PredictRebound uses the higher one when the predictor counts
// at least one rim contact, the lower one otherwise.
constexpr float kRimSearchHeight = 274.32f;
constexpr float kNoRimSearchHeight = 228.6f;
constexpr float kFloorHeight = 2.286f;
// Seconds. A stored rebound spot must stay valid for longer than this to be used, and it is also
// how far ahead the ball is predicted in its place.
constexpr float kLookAhead = 1.0f / 15.0f;
constexpr float kShadowRadius = 11.811f;
constexpr float kHandGrip = 16.51f;  // 6.5 in
constexpr uint32_t kControlBallFlag = 0x200000;
constexpr uint32_t kMoveHoldBits = 0x3;
constexpr uint32_t kMoveKeepsBall = 0x20000;
// Byte offsets into a mop's transform block: the position in cm lies at 0 and its copy in metres
// at 128, so the second write ends at byte 144 of the 176.
constexpr int32_t kTransformMetres = 128;
constexpr int32_t kTransformSize = 176;
constexpr int32_t kMopBlockSize = 128;

// The held-prop list of an actor, newest first: balls and mops share its head.
void Prop_Unlink(BALL_RECORD* prop)
{
    // A prop without a holder is in no list, so there is nothing to undo and a second unlink does
    // no harm.
    if (prop == nullptr || prop->holder == nullptr) return;
    // With no previous prop this one should be the head, but the actor's head is moved only if it
    // really points here, so a list that starts with another prop is left alone.
    if (prop->previousHeld != nullptr)
        prop->previousHeld->nextHeld = prop->nextHeld;
    else if (prop->holder->heldProps == prop)
        prop->holder->heldProps = prop->nextHeld;
    if (prop->nextHeld != nullptr) prop->nextHeld->previousHeld = prop->previousHeld;
    // The holder and both links are cleared together, because Prop_Link and the null test above
    // take a null holder to mean that the prop is in no list.
    prop->holder = nullptr;
    prop->nextHeld = prop->previousHeld = nullptr;
}

// Puts the prop at the front of the actor's list. A prop can be in one list at a time, so it is
// first taken out of the list it is in, even when that is this same actor's.
void Prop_Link(COURT_ACTOR* actor, BALL_RECORD* prop)
{
    if (actor == nullptr || prop == nullptr) return;
    if (prop->holder != nullptr) Prop_Unlink(prop);
    prop->holder = actor;
    prop->previousHeld = nullptr;
    prop->nextHeld = actor->heldProps;
    if (actor->heldProps != nullptr) actor->heldProps->previousHeld = prop;
    actor->heldProps = prop;
}

void* GameHeapAlloc(uint32_t size) { return Mem_Alloc(size, 16, nullptr, 0); }
void GameHeapFree(void* block) { Mem_Free(block); }

// All the state shared by the functions below. Balls live in statics and then in extra, and are
// chained through nextBall from list. Mops have their whole storage here and need no heap.
struct BALL_POOL {
    BALL_RECORD statics[BALL_STATIC_COUNT];
    BALL_RECORD* extra;  // the game-heap block of the balls beyond ten
    int32_t count;
    BALL_RECORD* list;
    BALL_RECORD* gameBall;
    COURT_ACTOR* specialActor;  // holds the game ball in both hands
    BALL_ALLOC_FN alloc;
    BALL_FREE_FN release;
    MOP_RECORD mops[MOP_MAX_COUNT];
    uint8_t mopTransforms[MOP_MAX_COUNT][kTransformSize];
    uint8_t mopBlocks[MOP_MAX_COUNT][2][kMopBlockSize];
    MOP_RECORD* mopList;
};

// The heap functions are set from the start, so a pool can be created without a call to
// Ball_SetHeapFunctions.
BALL_POOL g_pool{{}, nullptr, 0, nullptr, nullptr, nullptr, GameHeapAlloc, GameHeapFree, {}, {}, {}, nullptr};


int32_t IsPlayer(const COURT_ACTOR* actor) { return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER; }

void ReportMiss(BALL_RECORD* ball, const COURT_ACTOR* shooter)
{
    EVT_ShotMissed(ball, Actor_GetAttackDirection(shooter));
}

// Clears the flag on each on-court player, not just on the one who lost the ball, so no stale flag
// outlives a detach.
void ClearControlBallFlags()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->control != nullptr) a->control->stateBits &= ~kControlBallFlag;
}

void ResetBall(BALL_RECORD* ball, int32_t index)
{
    // The whole record is wiped, including physics, model, holder and list links, so those must be
    // filled in afterwards. The landing time needs BALL_NEVER because a zero would read as a real
    // time.
    std::memset(ball, 0, sizeof(*ball));
    ball->state = BALL_STATE_NEW;
    ball->propFlag = 1;
    ball->index = index;
    ball->reboundSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    ball->landingTime = BALL_NEVER;
}

// Indices run on from the fixed array into the heap block: with ten fixed records, index 9 is the
// last of statics and index 10 is extra[0]. The caller keeps i below the pool's count.
BALL_RECORD* Record(int32_t i) { return i < BALL_STATIC_COUNT ? &g_pool.statics[i] : &g_pool.extra[i - BALL_STATIC_COUNT]; }

const VECTOR4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

// The detach half of a hand-over to a referee or bench actor.
void DetachForHandOver(BALL_RECORD* ball)
{
    // The caller has made sure there is a holder. It is kept in a local because Prop_Unlink clears
    // the ball's own pointer before the event needs it. Unlike Ball_Release, this path reports no
    // miss and leaves the velocity alone.
    COURT_ACTOR* holder = ball->holder;
    ball->lastHolder = holder;
    if (IsPlayer(holder)) Actor_SetPossessedBall(holder, nullptr);
    Prop_Unlink(ball);
    ball->state = BALL_STATE_LOOSE;
    ball->flightTarget = nullptr;
    ClearControlBallFlags();
    EVT_BallDetached(ball, holder);
    ball->releaseKind = BALL_STATE_LOOSE;
    ball->releaseTime = Gameplay_GetTime();
}

void AttachToNonPlayer(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    if (ball->holder != nullptr) DetachForHandOver(ball);
    Prop_Link(actor, ball);
    EVT_BallAttached(ball, actor);
    // Must come after the detach, which has just written the former holder here. With null, a
    // later state change cannot charge a miss to a player from before the hand-over.
    ball->lastHolder = nullptr;
    ball->state = BALL_STATE_HELD;
    ball->attachTime = Gameplay_GetTime();
    ball->reboundSpotState = REBOUND_SPOT_NONE;
    ball->landingTime = BALL_NEVER;
}

// Turns the stored orientation on by the unspent step time with one first-order step, q + t/2 *
// (spin * q), then normalizes since the sum is no longer of unit length. From the identity, a spin
// of 2 rad/s about y and 0.01 s left give h = 0.005 and a y part of 0.01, which is a turn of about
// 0.02 rad.
QUATERNION AdvancedOrientation(const BALL_RECORD* ball)
{
    if (ball->physics == nullptr) return QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    const QUATERNION q = ball->physics->orientation;
    // A held ball is not spinning freely, so its orientation is used as stored.
    if (ball->state == BALL_STATE_HELD) return q;
    const float h = ball->unspentStepTime * 0.5f;
    const VECTOR4& s = ball->physics->spinRadians;
    const QUATERNION spin{0.0f, s.x, s.y, s.z};
    QUATERNION d;
    Math_QuatMultiply(&d, &spin, &q);
    QUATERNION out{q.w + h * d.w, q.x + h * d.x, q.y + h * d.y, q.z + h * d.z};
    Math_QuatNormalize(&out, &out);
    return out;
}

}  // namespace

// ---- Pool ----

void* Ball_AllocFromGameHeap(uint32_t size) { return g_pool.alloc(size); }
void Ball_FreeToGameHeap(void* block)
{
    if (block != nullptr) g_pool.release(block);
}

// Null restores the default for that function. The extra block is freed with whichever release
// function is set at that time, so the pair must not be changed while such a block exists.
void Ball_SetHeapFunctions(BALL_ALLOC_FN alloc, BALL_FREE_FN release)
{
    g_pool.alloc = alloc != nullptr ? alloc : GameHeapAlloc;
    g_pool.release = release != nullptr ? release : GameHeapFree;
}

// Returns the number of balls really made, which can be less than asked for: the count is clamped
// to 0..BALL_MAX_COUNT and falls back to the fixed records when the heap gives nothing. The
// records are wiped without unlinking them, so no actor may still hold a ball.
int32_t Ball_CreatePool(int32_t count)
{
    if (count < 0) count = 0;
    if (count > BALL_MAX_COUNT) count = BALL_MAX_COUNT;
    std::memset(g_pool.statics, 0, sizeof(g_pool.statics));
    g_pool.list = nullptr;
    g_pool.gameBall = nullptr;
    g_pool.specialActor = nullptr;
    if (g_pool.extra != nullptr) {  // a pool built again without its release
        g_pool.release(g_pool.extra);
        g_pool.extra = nullptr;
    }
    if (count > BALL_STATIC_COUNT) {
        const uint32_t bytes = static_cast<uint32_t>(count - BALL_STATIC_COUNT) * sizeof(BALL_RECORD);
        g_pool.extra = static_cast<BALL_RECORD*>(g_pool.alloc(bytes));
        if (g_pool.extra != nullptr)
            std::memset(static_cast<void*>(g_pool.extra), 0, bytes);
        else
            count = BALL_STATIC_COUNT;  // the game goes on with the ten it has
    }
    // Each ball is pushed on the front, so the list runs from the highest index down: a count of 3
    // gives 2, 1, 0, and ball 2 becomes the game ball. The link is set after ResetBall, which
    // would wipe it. A count of 0 leaves both pointers null.
    for (int32_t i = 0; i < count; ++i) {
        BALL_RECORD* ball = Record(i);
        ResetBall(ball, i);
        ball->nextBall = g_pool.list;
        g_pool.list = ball;
    }
    g_pool.count = count;
    g_pool.gameBall = g_pool.list;
    return count;
}

void Ball_ReleasePool()
{
    if (g_pool.extra != nullptr) g_pool.release(g_pool.extra);
    g_pool.extra = nullptr;
    g_pool.count = 0;
    g_pool.list = nullptr;
    g_pool.gameBall = nullptr;
    g_pool.specialActor = nullptr;
}

// Keeps record 0, whichever ball was the game ball, and makes it the game ball. The extra block
// stays allocated until Ball_ReleasePool or the next Ball_CreatePool.
void Ball_KeepOnlyFirst()
{
    if (g_pool.count < 1) return;
    BALL_RECORD* first = Record(0);
    for (int32_t i = 1; i < g_pool.count; ++i) {
        BALL_RECORD* ball = Record(i);
        // The release has to come before the wipe, or the holder's prop list and possession would
        // still point to an emptied record.
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        std::memset(ball, 0, sizeof(*ball));
    }
    first->nextBall = nullptr;
    g_pool.list = first;
    g_pool.gameBall = first;
    g_pool.count = 1;
}

// Shortens the list to the game ball. Unlike Ball_KeepOnlyFirst, it neither wipes the other
// records nor changes the pool's count, so Ball_GetCount still gives the former number.
void Ball_KeepOnlyGameBall()
{
    BALL_RECORD* game = g_pool.gameBall;
    if (game == nullptr) return;
    for (BALL_RECORD* b = g_pool.list; b != nullptr; b = b->nextBall)
        if (b != game && b->holder != nullptr) Ball_Release(b, BALL_STATE_DROPPED);
    g_pool.list = game;
    game->nextBall = nullptr;
}

int32_t Ball_GetCount() { return g_pool.count; }
BALL_RECORD* Ball_GetGameBall() { return g_pool.gameBall; }
int32_t Ball_IsShotInFlight() { return g_pool.gameBall != nullptr && g_pool.gameBall->state == BALL_STATE_SHOT ? 1 : 0; }
void Ball_SetGameBall(BALL_RECORD* ball) { g_pool.gameBall = ball; }
BALL_RECORD* Ball_GetList() { return g_pool.list; }
void Ball_SetList(BALL_RECORD* head) { g_pool.list = head; }
BALL_RECORD* Ball_GetNext(const BALL_RECORD* ball) { return ball->nextBall; }

// ---- Holding ----

void Ball_SetState(BALL_RECORD* ball, int32_t state)
{
    // A shot that goes to a state other than MADE counts as missed, and the last holder is taken
    // as the shooter. The test needs the old state, so it comes before the assignment.
    if (ball->state == BALL_STATE_SHOT && state != BALL_STATE_MADE && IsPlayer(ball->lastHolder))
        ReportMiss(ball, ball->lastHolder);
    ball->state = state;
}

void Ball_Release(BALL_RECORD* ball, int32_t state)
{
    if (ball == nullptr) return;
    COURT_ACTOR* holder = ball->holder;
    // Written even when nobody holds the ball, so releasing a free ball sets the last holder to
    // null. Code that needs the shooter must read him before calling this.
    ball->lastHolder = holder;
    if (holder != nullptr) {
        if (IsPlayer(holder)) {
            Actor_SetPossessedBall(holder, nullptr);
            // A player who lets go straight into the REBOUND state is charged with a miss of his
            // own.
            if (state == BALL_STATE_REBOUND) ReportMiss(ball, holder);
        }
        // A dropped ball keeps its direction but is slowed to at most BALL_DROP_SPEED; a slower
        // one keeps its speed. Ball_SetVelocity is used so that the metre velocity and momentum
        // follow.
        if (state == BALL_STATE_DROPPED && ball->physics != nullptr) {
            VECTOR4 v = ball->physics->velocity;
            const float speed = Math_Vec4Length(&v);
            Math_Vec4ScaleToLength(&v, &v, speed < BALL_DROP_SPEED ? speed : BALL_DROP_SPEED);
            Ball_SetVelocity(ball->physics, &v);
        }
        // Clears ball->holder, which is why the event below is given the local copy.
        Prop_Unlink(ball);
        ball->state = state;
        ball->flightTarget = nullptr;
        ClearControlBallFlags();
        Ball_MarkReleased(ball);
        EVT_BallDetached(ball, holder);
    } else {
        ball->state = state;
        ball->flightTarget = nullptr;
    }
    ball->releaseKind = state;
    ball->releaseTime = Gameplay_GetTime();
}

void Ball_ReleaseGameBall(int32_t state) { Ball_Release(g_pool.gameBall, state); }

void Ball_AttachToPlayer(BALL_RECORD* ball, COURT_ACTOR* player)
{
    if (ball == nullptr || player == nullptr) return;
    // A refusal is silent: the ball keeps its holder and state, so a caller that must know has to
    // check the holder afterwards.
    if (!Actor_MayHoldBall(player, ball->index) || Actor_HoldsProp(player)) return;
    // Must precede the release below, which overwrites lastHolder. Here a shot counts as missed
    // only if its scoring flag is set, a narrower test than the one in Ball_SetState.
    if (ball->state == BALL_STATE_SHOT && (ball->flags & BALL_FLAG_SCORING) != 0 && IsPlayer(ball->lastHolder))
        ReportMiss(ball, ball->lastHolder);
    // The former holder loses his possession and gets his detach event before the new one is
    // linked. This also sets the state to LOOSE, so HELD has to be written later.
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    Prop_Link(player, ball);
    ball->attachTime = Gameplay_GetTime();
    EVT_BallAttached(ball, player);
    ball->state = BALL_STATE_HELD;
    Actor_SetPossessedBall(player, ball);
    // A held ball has no landing to wait for, so the forecast made while it was free is withdrawn.
    ball->landingTime = BALL_NEVER;
    ball->flags &= ~BALL_FLAG_LANDING_NOW;
    ball->reboundSpotState = REBOUND_SPOT_NONE;
    Stats_SetPendingBlock(nullptr, nullptr);
}

void Ball_AttachToActor(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (ball != nullptr) AttachToNonPlayer(ball, actor);
}

void Ball_AttachToBench(BALL_RECORD* ball, COURT_ACTOR* bench)
{
    if (ball != nullptr) AttachToNonPlayer(ball, bench);
}

// Picks the attach path by the actor's kind, and other kinds are ignored. A null ball is turned
// away by the function called.
void Ball_GiveTo(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    switch (actor->kind) {
    case ACTOR_KIND_PLAYER: Ball_AttachToPlayer(ball, actor); break;
    case ACTOR_KIND_BENCH: Ball_AttachToBench(ball, actor); break;
    case ACTOR_KIND_REFEREE: Ball_AttachToActor(ball, actor); break;
    default: break;
    }
}

// Null also when a referee or bench actor has the game ball, so null does not mean that the ball
// is free.
COURT_ACTOR* Ball_GetHolderPlayer()
{
    const BALL_RECORD* ball = g_pool.gameBall;
    return ball != nullptr && IsPlayer(ball->holder) ? ball->holder : nullptr;
}

COURT_ACTOR* Ball_GetLastHolder() { return g_pool.gameBall != nullptr ? g_pool.gameBall->lastHolder : nullptr; }
int32_t Ball_IsHeld(const BALL_RECORD* ball) { return ball->holder != nullptr ? 1 : 0; }
// A null actor matches a ball that nobody holds, giving 1.
int32_t Ball_IsHeldBy(const BALL_RECORD* ball, const COURT_ACTOR* actor) { return ball->holder == actor ? 1 : 0; }
COURT_ACTOR* Ball_GetHolder(const BALL_RECORD* ball) { return ball->holder; }

// ---- Draw ----

VECTOR4* Ball_GetRenderPosition(VECTOR4* out, const BALL_RECORD* ball)
{
    Ball_GetPosition(ball, out);
    // A free ball is moved on along its arc by the time the physics has not yet stepped: at 600
    // cm/s along x with 0.01 s left it is drawn 6 cm further on. A held ball stays at its stored
    // position.
    if (ball->state == BALL_STATE_HELD || ball->physics == nullptr) return out;
    const float t = ball->unspentStepTime;
    const VECTOR4& v = ball->physics->velocity;
    out->x += v.x * t;
    out->y += v.y * t - 0.5f * BALL_GRAVITY * t * t;
    out->z += v.z * t;
    return out;
}

// Either output may be null, and the translation is worked out only for the matrix. Row 3 of the
// matrix holds the position.
void Ball_GetRenderOrientation(QUATERNION* quat, MATRIX4* matrix, const BALL_RECORD* ball)
{
    const QUATERNION q = AdvancedOrientation(ball);
    if (quat != nullptr) *quat = q;
    if (matrix != nullptr) {
        Math_QuatsToMatrices(&q, 1, matrix);
        VECTOR4 p;
        Ball_GetRenderPosition(&p, ball);
        matrix->m[3][0] = p.x;
        matrix->m[3][1] = p.y;
        matrix->m[3][2] = p.z;
        matrix->m[3][3] = 1.0f;
    }
}

void Ball_GetRenderQuaternion(QUATERNION* out, const BALL_RECORD* ball) { Ball_GetRenderOrientation(out, nullptr, ball); }
void Ball_GetRenderMatrix(MATRIX4* out, const BALL_RECORD* ball) { Ball_GetRenderOrientation(nullptr, out, ball); }

void Ball_PrepareDraw()
{
    // A replay drawing its recorded scene places the balls itself.
    if ((GameQuery_IsReplaySceneDrawing() || GameQuery_IsInstantReplayDrawing()) && !GameQuery_IsBusy()) return;
    const float size = Ball_GetScale();
    for (BALL_RECORD* ball = g_pool.list; ball != nullptr; ball = ball->nextBall) {
        // A hidden ball gets neither a draw record nor a floor sphere.
        if ((ball->flags & BALL_FLAG_HIDDEN) != 0) continue;
        MATRIX4 m;
        Ball_GetRenderMatrix(&m, ball);
        const VECTOR4 p{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
        Math_ScaleMatrixRows(&m, size, size, size);
        Ball_AddDrawRecord(&m, ball->model);
        // The radius grows with the drawn size: 11.811 cm at scale 1, about 17.7 cm at 1.5.
        FloorSCO_AddSphere(&p, size * kShadowRadius);
    }
}

// ---- Pick-up and rebounds ----

int32_t Ball_MayBeTaken(const BALL_RECORD* ball)
{
    if ((ball->flags & BALL_FLAG_NO_TAKE) != 0) return 0;
    if (ball->pickupBlockedUntil > Gameplay_GetTime()) return 0;
    // A linked holder alone does not protect the ball: it can be taken while his motion is not
    // holding it.
    if (ball->holder != nullptr && Motion_HoldsBall(ball->holder)) return 0;
    // These game types lift only the ban on passed and knocked balls; the tests above still apply
    // to them.
    if (GameType_Is7Sub4Or5()) return 1;
    return ball->state == BALL_STATE_PASSED || ball->state == BALL_STATE_KNOCKED ? 0 : 1;
}

// Replaces the earlier limit rather than extending it, so a short block can end a longer one
// sooner.
void Ball_BlockPickup(BALL_RECORD* ball, float seconds) { ball->pickupBlockedUntil = Gameplay_GetTime() + seconds; }

VECTOR4* Ball_GetNearFloorPoint(const BALL_RECORD* ball, VECTOR4* out)
{
    // The stored spot must outlast the look-ahead: at time 10.0 one valid until 10.05 is passed
    // over, since 10.0 + 0.067 is already beyond it.
    if (ball->reboundSpotValidUntil > Gameplay_GetTime() + kLookAhead) {
        *out = ball->reboundSpot;
        return out;
    }
    Ball_PredictGameBall(out, nullptr, kLookAhead);
    out->y = 0.0f;
    return out;
}

// Works out when the ball comes down and where players should expect it. The predictor's path is
// preferred for the time, with the body's own flight as the fallback. The place comes from the
// path only for a shot that is not expected to score; otherwise it is drawn at random near the
// basket.
void Ball_PredictRebound(BALL_RECORD* ball)
{
    int32_t scoring = Ball_IsShotLive(ball);
    int32_t found = 0;
    float t = 0.0f;
    if (Predictor_IsRunning(ball)) {
        int32_t rim = 0, board = 0;
        Predictor_GetContactCounts(&rim, &board);
        found = Predictor_FindFallBelow(&t, ball, rim > 0 ? kRimSearchHeight : kNoRimSearchHeight);
        if (Predictor_WillGoIn()) scoring = 1;
    }
    if (!found && ball->physics != nullptr) t = BallBody_TimeAtHeight(ball->physics, 1, kFloorHeight, 0.0f);
    if (!(t > 0.0f)) t = 0.0f;  // NaN too
    const float now = Gameplay_GetTime();
    // The flag overrides the computed time and makes the landing due at once.
    ball->landingTime = (ball->flags & BALL_FLAG_LANDING_NOW) != 0 ? now : now + t;
    // At this point the landing time is already the new one, while the rebound spot is still the
    // former one.
    Bhv_SetReboundReactions(ball);
    VECTOR4 spot;
    float spotTime = 0.0f;
    if (found && !scoring && Predictor_LookupPosition(ball, &spotTime, &spot, t)) {
        ball->reboundSpot = VECTOR4{spot.x, 0.0f, spot.z, 1.0f};
        ball->reboundSpotState = REBOUND_SPOT_PREDICTED;
        // A spot read from the path expires at the moment the ball should reach it; the random
        // spot below has no such moment and is kept with BALL_NEVER.
        ball->reboundSpotValidUntil = now + t;
        return;
    }
    Ball_ComputeReboundSpot(&ball->reboundSpot, ball);
    ball->reboundSpotValidUntil = BALL_NEVER;
    ball->reboundSpotState = scoring ? REBOUND_SPOT_PREDICTED : REBOUND_SPOT_RANDOM;
}

// Picks a floor point on the ball's side of the offense basket, turned 20 to 50 degrees to either
// side. It draws three numbers from the global generator, so an extra call or another order
// changes the later random results.
VECTOR4* Ball_ComputeReboundSpot(VECTOR4* out, const BALL_RECORD* ball)
{
    VECTOR4 basket;
    Ctrl_GetOffenseBasketPos(&basket);
    VECTOR4 p;
    Ball_GetPosition(ball, &p);
    VECTOR4 toBall{p.x - basket.x, 0.0f, p.z - basket.z, 0.0f};
    // A ball exactly above the basket point gives no direction to turn or scale, so the one toward
    // z 0 is used, or -z when the basket itself is at z 0.
    if (toBall.x == 0.0f && toBall.z == 0.0f) toBall.z = -basket.z != 0.0f ? -basket.z : -1.0f;  // out toward court
    // The remainder is 0 to 30, so the angle is a whole number of degrees from 20 to 50.
    const int32_t degrees = static_cast<int32_t>(Rand_GlobalNext64() % 31u) + 20;
    const int32_t side = (Rand_GlobalNext64() & 1u) != 0 ? 1 : -1;
    VECTOR4 turned;
    AI_RotateVector(side * Math_DegreesToAngle(static_cast<float>(degrees)), &toBall, &turned);
    const float r = Rand_GlobalNextFloat();
    // In cm: r = 0 gives 121.92 - 30.48 = 91.44, r = 0.5 gives 152.4, and r close to 1 nearly
    // 213.36.
    const float length = (4.0f * r - 1.0f) * 12.0f * 2.54f + 121.92f;
    Math_Vec4ScaleToLength(&turned, &turned, length);
    *out = VECTOR4{basket.x + turned.x, 0.0f, basket.z + turned.z, 1.0f};
    return out;
}

void Ball_ResetReboundSpot(BALL_RECORD* ball)
{
    ball->reboundSpotState = REBOUND_SPOT_NONE;
    ball->landingTime = BALL_NEVER;
}

// ---- Physics block ----

void Ball_SetVelocity(BALL_BODY* physics, const VECTOR4* velocity)
{
    // The body stores its motion three times, and all three are written here so they cannot drift
    // apart. With a mass of 0.6, 250 cm/s becomes 2.5 m/s and a momentum of 1.5.
    physics->velocity = VECTOR4{velocity->x, velocity->y, velocity->z, 0.0f};
    physics->velocityMetres = VECTOR4{velocity->x / 100.0f, velocity->y / 100.0f, velocity->z / 100.0f, 0.0f};
    const float m = physics->mass;
    physics->momentum = VECTOR4{physics->velocityMetres.x * m, physics->velocityMetres.y * m, physics->velocityMetres.z * m, 0.0f};
}

VECTOR4* Ball_GetPosition(const BALL_RECORD* ball, VECTOR4* out)
{
    *out = ball != nullptr && ball->physics != nullptr ? ball->physics->position : kOrigin;
    return out;
}

// The ball must not be null here, unlike in Ball_GetPosition; only a missing physics block is
// covered, and it reads as standing still.
VECTOR4* Ball_GetVelocity(const BALL_RECORD* ball, VECTOR4* out)
{
    *out = ball->physics != nullptr ? ball->physics->velocity : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    return out;
}

VECTOR4* Ball_GetGameBallPosition(VECTOR4* out) { return Ball_GetPosition(g_pool.gameBall, out); }

// ---- Fields and flags ----

int32_t Ball_GetState(const BALL_RECORD* ball) { return ball->state; }
int32_t Ball_GetIndex(const BALL_RECORD* ball) { return ball->index; }
int32_t Ball_IsScoring(const BALL_RECORD* ball) { return (ball->flags & BALL_FLAG_SCORING) != 0 ? 1 : 0; }
int32_t Ball_IsLandingNow(const BALL_RECORD* ball) { return (ball->flags & BALL_FLAG_LANDING_NOW) != 0 ? 1 : 0; }
int32_t Ball_IsHidden(const BALL_RECORD* ball) { return (ball->flags & BALL_FLAG_HIDDEN) != 0 ? 1 : 0; }
int32_t Ball_IsNoTake(const BALL_RECORD* ball) { return (ball->flags & BALL_FLAG_NO_TAKE) != 0 ? 1 : 0; }
int32_t Ball_HasNoShadow(const BALL_RECORD* ball) { return (ball->flags & BALL_FLAG_NO_SHADOW) != 0 ? 1 : 0; }

void Ball_SetHidden(BALL_RECORD* ball, int32_t hidden)
{
    ball->flags = hidden ? ball->flags | BALL_FLAG_HIDDEN : ball->flags & ~BALL_FLAG_HIDDEN;
}

void Ball_SetFrozen(BALL_RECORD* ball, int32_t frozen)
{
    ball->flags = frozen ? ball->flags | BALL_FLAG_FROZEN : ball->flags & ~BALL_FLAG_FROZEN;
}

int32_t Ball_GetModel(const BALL_RECORD* ball) { return ball->model; }
void Ball_SetModel(BALL_RECORD* ball, int32_t model) { ball->model = model; }

// ---- Two-handed hold ----

int32_t MoveState_HasHoldFlags(const MOVE_STATE* state)
{
    // Both bits are needed: flags of 1 or 2 give 0, flags of 3 give 1. A null state gives 0.
    return state != nullptr && (state->moveFlags & kMoveHoldBits) == kMoveHoldBits ? 1 : 0;
}

int32_t MoveState_HasFlag20000(const MOVE_STATE* state)
{
    return state != nullptr && (state->moveFlags & kMoveKeepsBall) != 0 ? 1 : 0;
}

COURT_ACTOR* Ball_GetSpecialActionActor() { return g_pool.specialActor; }

// More than a query: it also forgets a recorded actor who no longer qualifies. An actor passes
// only if he is the player with the game ball, his move has both hold bits without the 0x20000
// flag, and his animation record does not forbid it.
int32_t Ball_MayHoldInBothHands(COURT_ACTOR* actor)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (COURT_ACTOR* special = g_pool.specialActor) {
        // While the recorded actor's move has this flag the answer is 0 for everybody, but he
        // stays recorded.
        if (MoveState_HasFlag20000(special->moveState)) return 0;
        // He has lost the hold bits or the ball, so the record is dropped. The answer is still 0
        // this time; a new holder can pass on the next call.
        if (!MoveState_HasHoldFlags(special->moveState) || special != holder) {
            g_pool.specialActor = nullptr;
            return 0;
        }
    }
    if (actor == nullptr || actor != holder) return 0;
    if (!MoveState_HasHoldFlags(actor->moveState) || MoveState_HasFlag20000(actor->moveState)) return 0;
    if (actor->instance != nullptr) {
        uint32_t word;  // the fifth word of the animation record
        std::memcpy(&word, reinterpret_cast<const uint8_t*>(actor->instance) + 16, sizeof(word));
        if ((word & 1u) != 0) return 0;
    }
    return 1;
}

void Ball_HoldInBothHands()
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->jointMatrices == nullptr) return;
    g_pool.specialActor = holder;
    const MATRIX4* hand0 = &holder->jointMatrices[ACTOR_JOINT_HAND_0];
    const MATRIX4* hand1 = &holder->jointMatrices[ACTOR_JOINT_HAND_1];
    // Grip points in each hand's own space, mirrored in x. Their midpoint in the world becomes the
    // ball's centre.
    const VECTOR4 grip0{-0.8f, -15.8f, 3.7f, 1.0f}, grip1{0.8f, -15.8f, 3.7f, 1.0f};
    VECTOR4 p1, p2;
    Math_Vec4MulMatrix(hand0, &grip0, &p1);
    Math_Vec4MulMatrix(hand1, &grip1, &p2);
    const VECTOR4 m{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, (p1.z + p2.z) * 0.5f, 1.0f};
    // Each hand is aimed at a point kHandGrip from the ball's centre, on the line toward its
    // joint. A joint 20 cm away is thus drawn in to 16.51 cm, and a nearer one is pushed out.
    VECTOR4 d1{hand0->m[3][0] - m.x, hand0->m[3][1] - m.y, hand0->m[3][2] - m.z, 0.0f};
    VECTOR4 d2{hand1->m[3][0] - m.x, hand1->m[3][1] - m.y, hand1->m[3][2] - m.z, 0.0f};
    Math_Vec4ScaleToLength(&d1, &d1, kHandGrip);
    Math_Vec4ScaleToLength(&d2, &d2, kHandGrip);
    const VECTOR4 t1{m.x + d1.x, m.y + d1.y, m.z + d1.z, 1.0f};
    const VECTOR4 t2{m.x + d2.x, m.y + d2.y, m.z + d2.z, 1.0f};
    // The numbering is crossed: limb 1 takes the target of hand joint 0, and limb 0 that of hand
    // joint 1. Ball_ReleaseBothHands frees the same two limbs.
    Mvs_SetLimbTarget(holder, 1, &t1, 0.5f, 0, 0);
    Mvs_SetLimbTarget(holder, 0, &t2, 0.5f, 0, 0);
    // Needs no null test, since a holder was found through the game ball above.
    BALL_RECORD* ball = g_pool.gameBall;
    if (ball->physics != nullptr) {
        ball->physics->position = m;
        BallBody_SyncPositionFromCm(ball->physics);
    }
}

// Works on the recorded actor, not the present holder, so his arms are let go even if the ball has
// already left him. Without a recorded actor it does nothing.
void Ball_ReleaseBothHands()
{
    COURT_ACTOR* actor = g_pool.specialActor;
    if (actor == nullptr) return;
    const VECTOR4 zero{0.0f, 0.0f, 0.0f, 0.0f};
    Mvs_SetLimbTarget(actor, 1, &zero, 0.0f, 1, 1);
    Mvs_SetLimbTarget(actor, 0, &zero, 0.0f, 1, 1);
    g_pool.specialActor = nullptr;
}

// ---- Mops ----

int32_t Mops_CreatePool(int32_t count)
{
    if (count < 0) count = 0;
    if (count > MOP_MAX_COUNT) count = MOP_MAX_COUNT;
    std::memset(g_pool.mops, 0, sizeof(g_pool.mops));
    std::memset(g_pool.mopTransforms, 0, sizeof(g_pool.mopTransforms));
    std::memset(g_pool.mopBlocks, 0, sizeof(g_pool.mopBlocks));
    g_pool.mopList = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        MOP_RECORD* mop = &g_pool.mops[i];
        // Each mop points into the pool's own arrays, so these pointers stay good for as long as
        // the pool does and nothing has to be freed.
        mop->transform = g_pool.mopTransforms[i];
        mop->blockA = g_pool.mopBlocks[i][0];
        mop->blockB = g_pool.mopBlocks[i][1];
        mop->index = i;
        mop->propFlag = 1;
        mop->state = 1;
        mop->nextMop = g_pool.mopList;
        g_pool.mopList = mop;
    }
    // The wiped transforms have w = 0, so the origin is written explicitly to give both positions
    // a w of 1.
    for (MOP_RECORD* mop = g_pool.mopList; mop != nullptr; mop = mop->nextMop)
        Transform_SetPosition(mop->transform, &kOrigin);
    return count;
}

MOP_RECORD* Mops_GetList() { return g_pool.mopList; }
void Mops_Clear() { g_pool.mopList = nullptr; }

// Prop_Link works on the mop through a ball pointer, so holder, nextHeld and previousHeld must lie
// at the same offsets in both record types. Moving them in one means moving them in the other.
void Mop_AttachToMopBoy(MOP_RECORD* mop, COURT_ACTOR* mopBoy)
{
    if (mop == nullptr || mopBoy == nullptr) return;
    // The head of a mop is the head of a ball: the held-prop list carries both.
    Prop_Link(mopBoy, reinterpret_cast<BALL_RECORD*>(mop));
    mop->state = 0;
}

// Writes the position in cm and again in metres, so (250, 0, -100) is also stored as (2.5, 0, -1).
// The w passed in is ignored and 1 is stored. The block is plain bytes, hence the copies by
// memcpy.
void Transform_SetPosition(uint8_t* transform, const VECTOR4* position)
{
    const VECTOR4 cm{position->x, position->y, position->z, 1.0f};
    const VECTOR4 metres{position->x / 100.0f, position->y / 100.0f, position->z / 100.0f, 1.0f};
    std::memcpy(transform, &cm, sizeof(cm));
    std::memcpy(transform + kTransformMetres, &metres, sizeof(metres));
}

void Mop_SetPosition(MOP_RECORD* mop, const VECTOR4* position) { Transform_SetPosition(mop->transform, position); }

VECTOR4 Ball_GetPointAhead(const BALL_RECORD* ball, float ahead)
{
    VECTOR4 p{};
    Ball_PredictPosition(ball, &p, ahead, nullptr);
    return p;
}
