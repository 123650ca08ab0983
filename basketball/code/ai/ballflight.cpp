/*
 * Flies the balls frame by frame and also flies throwaway copies ahead in time with the same code.
 * Ball_UpdateFlight splits the frame into steps, and RunPass repeats the handler of the ball's
 * state until a step's time is used up. A handler never writes the new motion into the live body:
 * it fills a scratch body and may shorten the step at a contact, and RunPass then checks the
 * result, commits it and tests the court lines and the walls. The walls in g_walls are refreshed
 * at the start of each frame's update, so copies flown later in the frame meet the same ones.
 */
#include "basketball/code/ai/ballflight.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/basket.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gamestate.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/basket.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/gametimer.h"

namespace {
// The dunk contest's dunker keeps touching the ball he carries to the rim.
bool IsContestDunker(COURT_ACTOR* actor) { return GameMode_DunkMoveIsActive() && actor == GameMode_DunkContestGetDunker(); }


// A leftover at or below this ends a pass. It is about 1/780 of a 1/128 s step, so rounding left
// by subtracting partial steps does not cost another handler run.
constexpr float kStepSlack = 0.00001f;
// Tested with a greater-than after counting, so the 64th run in a row that advances no time is the
// one that earns a kick.
constexpr int32_t kStallLimit = 63;
constexpr int32_t kManyRimContacts = 129;
constexpr int32_t kManyBoardContacts = 33;
constexpr int32_t kManyPlayerContacts = 64;
constexpr float kIgnorePlayersTime = 5.0f;
constexpr float kSettleSpeed = 33.02f;  // cm/s
constexpr float kBasketZoneZ = 1248.41f;
constexpr float kShotMissHeight = 261.62f;
constexpr float kReboundLooseHeight = 213.36f;
constexpr float kNetExitHeight = 274.32f;
constexpr float kRimNearReach = 24.130001f;
constexpr float kRimHeight = 304.8f;
constexpr float kHeldDunkDrop = 91.44f;
constexpr float kHeldDunkReachSq = 8361.2744f;
constexpr float kHeldContactSpeed = 800.0f;  // cm/s: a touched held ball moves no farther
constexpr float kWallX = 871.728f;
constexpr float kWallXSpecial = 856.488f;  // game kinds 7 and 8
constexpr float kWallZ = 1645.92f;
constexpr uint8_t kHalfCourtArenaKind = 13;
// BALL_FLAG_OUT_OF_PLAY is not in this set, so a release alone does not bring a ball back into
// play.
constexpr uint32_t kReleaseClears = BALL_FLAG_RIM_TOUCHED | BALL_FLAG_TIP | BALL_FLAG_BOARD_TOUCHED |
                                    BALL_FLAG_RIM_THIS_FRAME | BALL_FLAG_BANK | BALL_FLAG_LANDING_NOW;

// Read once a frame.
BALL_WALLS g_walls{kWallX, kWallZ, -kWallZ};

int32_t IsPlayer(const COURT_ACTOR* actor) { return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER; }

// A predicted copy gets only the field written. Ball_SetState is kept for real balls, so whatever
// else it does never happens on behalf of a look-ahead.
void SetState(BALL_RECORD* ball, int32_t state, int32_t predict)
{
    if (predict)
        ball->state = state;
    else
        Ball_SetState(ball, state);
}

// The vertical speed is stored three times, in cm/s, in m/s and as momentum, and the three must
// agree because different steps read different ones. A vy of -50 gives -0.5 m/s and a momentum of
// -0.5 times the mass.
void SetVerticalVelocity(BALL_BODY* b, float vy)
{
    b->velocity.y = vy;
    b->velocityMetres.y = vy / 100.0f;
    b->momentum.y = b->velocityMetres.y * b->mass;
}

// n is the scratch body to fill and o the body before the step. The order is gravity, then either
// the floor or the players' volumes, board and rim, then the contact records, then a touch by a
// player, and last the shot steering. Each contact may shorten *step and rewrite n, so later tests
// work on what the earlier ones left.
void FreeFlight(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    const BALL_BODY* o = ball->physics;
    ball->handPlaced = 0;
    BallBody_IntegrateGravity(n, o, *step, 0);
    // The apex is the step in which the vertical speed goes from up to down. It is tested before
    // any contact changes n, so a rim that throws a rising ball downwards is not taken for it.
    if (o->velocity.y >= 0.0f && n->velocity.y <= 0.0f) {
        ball->flags &= ~BALL_FLAG_RISING;
        if (!predict) EVT_BallApex();
    }
    const float r = BallRadiusCm();
    uint32_t board = 0, rim = 0;
    if (n->position.y < r && n->velocity.y < 0.0f) {
        if (Ball_FloorContact(step, n, o)) {
            if (!predict) EVT_BallBounce(ball);
            // A rebound slower than 33 cm/s would lift the ball only about half a centimetre. It
            // is set exactly on the floor with no vertical speed and handed to the rolling
            // handler, which ends what would otherwise be a long run of ever smaller bounces.
            if (std::fabs(n->velocity.y) < kSettleSpeed) {
                n->position.y = r;
                n->positionMetres.y = r / 100.0f;
                SetVerticalVelocity(n, 0.0f);
                SetState(ball, BALL_STATE_CONTACT, predict);
                if (!predict) EVT_BallSettled();
            } else {
                ++ball->floorBounces;
            }
        }
    } else {
        // Only real balls are swept against the players' volumes. A predicted copy skips this and
        // can meet a player only through Ball_PlayerContact further down.
        if (!predict && !ball->skipPlayerVolumes) {
            const float simulated = Contact_SweepBall(ball, &n->position, *step, &o->position);
            if (simulated >= 0.0f && simulated < *step) *step = simulated;  // never longer, never NaN
        }
        // The sign of z picks the basket, and multiplying by it lets one set of positive limits
        // serve both ends: a ball at z -1300 is tested as 1300 with s at -1.
        const int32_t s = n->position.z < 0.0f ? -1 : 1;
        const float k = static_cast<float>(s);
        const float oz = o->position.z * k, nz = n->position.z * k;
        const float boardBack = r + BOARD_BACK_Z;
        // Catches a ball passing over the top of the backboard: above its edge, within its width,
        // and crossing the plane behind it during this very step. Comparing both ends of the step
        // makes it a crossing, not a place.
        if (std::fabs(o->position.x) < BOARD_HALF_WIDTH && o->position.y > BOARD_TOP && oz < boardBack && nz >= boardBack) {
            if (!predict) EVT_BallOutOfBounds(ball, 1, s);
            ball->flags |= BALL_FLAG_OUT_OF_PLAY;
        }
        // A cheap gate before the costly board and rim tests. Either end of the step may lie in
        // the zone, so a fast ball that enters or leaves it within one step is still tested.
        const float zone = kBasketZoneZ - r;
        const float across = r + BOARD_HALF_WIDTH;
        const bool inZone = (oz > zone || nz > zone) && (std::fabs(o->position.x) < across || std::fabs(n->position.x) < across);
        // While the countdown runs, or for a pass during a dead ball, the ball flies through board
        // and rim without touching them.
        const bool excluded = ball->countdown > 0.0f || (ball->state == BALL_STATE_PASSED && Game_GetPhase() == PHASE_DEAD_BALL);
        const float oldSpeed = V3Length(o->velocity);
        if (inZone && !excluded) {
            board = Ball_BoardContact(step, n, o, s);
            if (board != 0) {
                ball->flags |= BALL_FLAG_BOARD_TOUCHED;
                if (!predict) EVT_BackboardHit(ball, &n->position, oldSpeed);
                if ((board & BOARD_FLAG_BEHIND) != 0) {
                    if (!predict) EVT_BallOutOfBounds(ball, 1, s);
                    ball->flags |= BALL_FLAG_OUT_OF_PLAY;
                }
                // Only a hit on the board's side ends a shot here. Other board hits leave the
                // state at SHOT, so a bank can still drop, while a pass becomes loose on any board
                // hit.
                if ((board & BOARD_FLAG_SIDE) != 0 && ball->state == BALL_STATE_SHOT) SetState(ball, BALL_STATE_REBOUND, predict);
                if (ball->state == BALL_STATE_PASSED) SetState(ball, BALL_STATE_LOOSE, predict);
            }
            rim = Ball_RimContact(step, n, o, s);
        }
        // The board and rim steps may have changed the metre fields, so the centimetre ones are
        // remade before the rim event, the steering and the state handlers read them.
        BallBody_CmFromMetres(n);
        if ((rim & RIM_FLAG_TOUCHED) != 0) {
            // Read before the next line sets the same flag; afterwards a first touch could not be
            // told from a repeated one.
            const bool again = (ball->flags & BALL_FLAG_RIM_TOUCHED) != 0;
            ball->flags = (ball->flags & ~BALL_FLAG_TIP) | BALL_FLAG_RIM_THIS_FRAME | BALL_FLAG_RIM_TOUCHED;
            if (!predict) {
                Basket_StartRimShake(0, s, nullptr, V3Length(n->velocityMetres));
                if (again)
                    EVT_RimHitAgain(ball, &n->position, oldSpeed);
                else
                    EVT_RimHit(ball, &n->position, oldSpeed);
            }
            if (ball->state == BALL_STATE_PASSED) SetState(ball, BALL_STATE_REBOUND, predict);
        }
        // Comes after the rim touch so that MADE wins: a pass that clips the rim and drops in is
        // first set to REBOUND and then to MADE. The event is sent before the state changes and so
        // still sees the old one.
        if ((rim & RIM_FLAG_THROUGH) != 0) {
            if (!predict) EVT_ShotMade(ball, s);
            SetState(ball, BALL_STATE_MADE, predict);
        }
    }
    const float at = ball->trialClock + *step;
    // One step is entered as a rim contact or a board contact, never both, and the rim has
    // precedence. A touch on the way through the ring is not counted as a rim contact. The time
    // uses the shortened step, so it marks the contact itself.
    if ((rim & RIM_FLAG_TOUCHED) != 0 && (rim & RIM_FLAG_THROUGH) == 0) {
        if (++ball->rimContacts == 1) {
            ball->firstRimTime = at;
            ball->rimVelocityBefore = o->velocityMetres;
            ball->rimVelocityAfter = n->velocityMetres;
            ball->rimContactPoint = n->positionMetres;
        }
        ball->lastRimTime = at;
    } else if (board != 0) {
        if (++ball->boardContacts == 1) ball->firstBoardTime = at;
        ball->lastBoardTime = at;
    }
    // A player is tried only when neither board nor rim was hit in this step, since those have
    // already rewritten n and the step length.
    if (board == 0 && (rim & RIM_FLAG_TOUCHED) == 0 && Ball_MayBeTaken(ball)) {
        COURT_ACTOR* actor = nullptr;
        if (Ball_PlayerContact(step, &actor, n, o)) {
            // A volume of the arena names no one: the last player to touch the ball stays its toucher.
            if (actor != nullptr) {
                ++ball->playerContacts;
                ball->lastTouched = actor;
            }
            // Told while the ball is still in flight: a touch on a shot's way down is goaltending.
            if (!predict && actor != nullptr) EVT_BallTouched(ball, actor);
            SetState(ball, ball->state == BALL_STATE_SHOT ? BALL_STATE_REBOUND : BALL_STATE_LOOSE, predict);
        }
    }
    // Spreads a planned correction of the shot's path over several steps by shifting the position
    // and leaving the velocity alone. With 0.010 s left and steps of 0.0078 s, the first step uses
    // 0.0078 and the second the last 0.0022. steerOffset holds what is still owed, and the final
    // step adds any remainder so the total comes out exact. Trial shots fly unsteered.
    if (!ball->trial && ball->state == BALL_STATE_SHOT && ball->steerTimeLeft > 0.0f) {
        const float d = ball->steerTimeLeft < *step ? ball->steerTimeLeft : *step;
        ball->steerTimeLeft -= d;
        const VECTOR4 move = V4Scale(ball->steerVelocity, d);
        VECTOR4& p = n->positionMetres;
        p = VECTOR4{p.x + move.x, p.y + move.y, p.z + move.z, 1.0f};
        ball->steerOffset = V4Sub(ball->steerOffset, move);
        if (ball->steerTimeLeft <= 0.0f) {
            p = VECTOR4{p.x + ball->steerOffset.x, p.y + ball->steerOffset.y, p.z + ball->steerOffset.z, 1.0f};
            ball->steerOffset = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        }
        n->position = VECTOR4{p.x * 100.0f, p.y * 100.0f, p.z * 100.0f, 1.0f};
    }
}

// ---- State handlers ----

void AtRest(BALL_RECORD*, BALL_BODY* n, float*, int32_t)
{
    // The step length is left untouched, so a resting ball uses up its whole pass in one run.
    n->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    n->spin = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    BallBody_SyncFromCm(n);
    BallBody_SyncPositionFromCm(n);
}

// Puts the ball in the holder's hand and derives its velocity from how far the hand carried it. In
// predict mode it does nothing, so a copy of a held ball stays where it is.
void Held(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    COURT_ACTOR* holder = ball->holder;
    if (predict || holder == nullptr) return;
    const BALL_BODY* o = ball->physics;
    const VECTOR4 before = o->position;
    // Kept from before the placement call and compared with the value after it: the tests below
    // depend on whether handPlaced changed during that call.
    const int32_t markBefore = ball->handPlaced;
    BallTrack_GetBallPlacement(holder, &n->position, &n->orientation);
    n->position.w = 1.0f;
    BallBody_SyncPositionFromCm(n);
    const int32_t markAfter = ball->handPlaced;
    // The time test leaves out the first step after the ball was attached, when a large move into
    // the hand is expected and must not count as a jump.
    if (GameType_Is7Sub4Or5() && Gameplay_GetTime() > ball->attachTime + *step) {
        const float dx = n->position.x - before.x, dz = n->position.z - before.z;
        // Both limits are the same 91.44 cm: the drop is compared directly, the sideways move as
        // its square, 8361.27.
        if (!markBefore && markAfter && (before.y - n->position.y > kHeldDunkDrop || dx * dx + dz * dz > kHeldDunkReachSq)) {
            // The hand jumped away from the ball: it flies on from where it was.
            ball->handPlaced = 0;
            // o points at the live body, so copying it into n after the release picks up anything
            // the release changed there. The step is then flown again as free flight.
            Ball_Release(ball, BALL_STATE_LOOSE);
            *n = *o;
            FreeFlight(ball, n, step, predict);
            return;
        }
        COURT_ACTOR* actor = nullptr;
        if (((!markBefore && !markAfter) || (IsPlayer(holder) && IsContestDunker(holder))) && Ball_MayBeTaken(ball) &&
            Ball_PlayerContact(step, &actor, n, o)) {
            // Limits the move to 800 cm/s before the ball is let go: in a step of 1/60 s it goes
            // 13.3 cm at most. The velocity computed below comes from this shortened move. A zero
            // length is never divided by, because it cannot exceed the limit.
            VECTOR4 d = V4Sub(n->position, before);
            const float most = kHeldContactSpeed * *step;
            const float length = V3Length(d);
            if (length > most) d = V4Scale(d, most / length);
            n->position = VECTOR4{before.x + d.x, before.y + d.y, before.z + d.z, 1.0f};
            ball->handPlaced = 0;
            Ball_Release(ball, BALL_STATE_LOOSE);
        }
    }
    // Taken before the sweep below can shorten *step, so the speed is worked out over the time in
    // hand before that cut. A step of zero leaves the old velocity in place instead of dividing by
    // it.
    const float dt = *step;
    if (dt > 0.0f) {
        const VECTOR4 v{(n->position.x - before.x) / dt, (n->position.y - before.y) / dt, (n->position.z - before.z) / dt, 0.0f};
        n->velocity = v;
    }
    BallBody_SyncPositionFromCm(n);
    BallBody_SyncFromCm(n);
    if (!ball->skipPlayerVolumes) {
        const float simulated = Contact_SweepBall(ball, &n->position, *step, &o->position);
        if (simulated >= 0.0f && simulated < *step) *step = simulated;
        // A hand that stripped or knocked the ball out of the holder's released it and sent it off
        // in the ball's body: the step goes on from there, not from the holder's hand at the
        // hand's speed (committing the hand placement undid the knock and sent the ball up to 40 m).
        if (ball->state != BALL_STATE_HELD) *n = *o;
    }
}

void Rolling(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    // A nonzero result from the roll step sends the ball to the rest state, whose handler clears
    // the remaining motion.
    if (Ball_RollStep(n, ball->physics, step)) SetState(ball, BALL_STATE_NEW, predict);
}

// Flies the shot and then looks for signs that it can no longer go in, so that it turns into a
// rebound early. Nothing is decided when the flight itself has already changed the state.
void Shot(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    FreeFlight(ball, n, step, predict);
    if (ball->state != BALL_STATE_SHOT || ball->shooter == nullptr) return;
    const float a = static_cast<float>(Actor_GetAttackDirection(ball->shooter));
    const VECTOR4& p = n->position;
    const VECTOR4& v = n->velocity;
    // A ball falling at this height is 43.18 cm below the 304.8 cm rim and cannot drop in from
    // above.
    if (p.y < kShotMissHeight && v.y < 0.0f) {
        SetState(ball, BALL_STATE_REBOUND, predict);
        return;
    }
    // ox and oz run from the ring's centre to the ball, and a positive product with the velocity
    // means it is moving away. That alone is not a miss: a shot past the ring on its way to the
    // backboard also moves away. So it must also be drifting sideways from the middle, or be short
    // of the ring and heading back up court.
    const float ox = p.x, oz = p.z - a * BASKET_RING_Z;
    const float reach = BallRadiusCm() + kRimNearReach;
    const bool away = ox * v.x + oz * v.z > 0.0f;
    const bool outward = p.x * v.x > 0.0f || (a * p.z < BASKET_RING_Z && a * v.z < 0.0f);
    if (away && ox * ox + oz * oz >= reach * reach && outward) SetState(ball, BALL_STATE_REBOUND, predict);
}

void Missed(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    FreeFlight(ball, n, step, predict);
    // The state is checked again because the flight may have changed it, for example to MADE,
    // which must not be overwritten with LOOSE.
    if (ball->state == BALL_STATE_REBOUND && n->position.y < kReboundLooseHeight) SetState(ball, BALL_STATE_LOOSE, predict);
}

void Net(BALL_RECORD* ball, BALL_BODY* n, float* step, int32_t predict)
{
    const uint32_t rim = Ball_NetStep(n, ball->physics, step);
    if ((rim & RIM_FLAG_TOUCHED) != 0 && !predict) EVT_RimSound(ball);
    // The net ends 30.48 cm below the rim; from there the ball falls in the DROPPED state.
    if (n->position.y <= kNetExitHeight) {
        SetState(ball, BALL_STATE_DROPPED, predict);
        if (!predict) {
            Basket_StartRimShake(1, n->position.z < 0.0f ? -1 : 1, nullptr, V3Length(n->velocityMetres));
            EVT_BallLeftNet();
        }
    }
}

typedef void (*BALL_STATE_HANDLER)(BALL_RECORD* ball, BALL_BODY* newBody, float* step, int32_t predict);
//                                               0 rest  1 held 2 rolling 3 shot 4 missed
const BALL_STATE_HANDLER kStateHandlers[] = {AtRest, Held, Rolling, Shot, Missed,
                                             //   5 pass     6 free     7 loose    8 loose    9 net
                                             FreeFlight, FreeFlight, FreeFlight, FreeFlight, Net};
// The table is indexed directly by state, so a new state needs a row at its own number. This
// checks only the row count, not the order.
static_assert(sizeof(kStateHandlers) / sizeof(kStateHandlers[0]) == BALL_STATE_MADE + 1);

// Adds 1 m/s upwards and 1 m/s sideways, away from the court's long middle line, for a body of
// BALL_MASS. The integration over zero seconds carries the new momentum into the velocity without
// flying the ball on.
void Kick(BALL_BODY* n)
{
    const float s = n->positionMetres.x > 0.0f ? 1.0f : -1.0f;
    n->momentum.x += s * BALL_MASS;
    n->momentum.y += BALL_MASS;
    BallBody_Integrate(n, n, 0.0f, 0, 1);
}

bool IsSound(const BALL_BODY& b)
{
    return AllFinite(b.positionMetres) && AllFinite(b.momentum) && AllFinite(b.angularMomentum) && AllFinite(b.position) &&
           AllFinite(b.velocity);
}

// True when it marked the ball out of play.
bool KeepOffCourt(BALL_RECORD* ball, int32_t predict)
{
    // A ball counts as out only when its centre is within one and a half radii of the floor, so
    // one flying high over the line is still in play.
    const VECTOR4& p = ball->physics->position;
    if (p.y > 1.5f * BallRadiusCm() || Play_IsOnCourt(&p, 0.0f)) return false;
    ball->flags |= BALL_FLAG_OUT_OF_PLAY;
    if (!predict) EVT_BallOutOfBounds(ball, 0, 0);
    return true;
}

// True when a wall held the ball.
bool HoldAtWalls(BALL_RECORD* ball, int32_t predict)
{
    // A ball in a holder's hands is never held at a wall. For the others the direction matters
    // too: a ball beyond the wall but already moving back in is left to return by itself.
    if (ball->holder != nullptr) return false;
    BALL_BODY* b = ball->physics;
    VECTOR4& p = b->position;
    const VECTOR4& v = b->velocity;
    bool x = false, z = false;
    if (p.x > g_walls.x && v.x >= 0.0f) {
        p.x = g_walls.x;
        x = true;
    } else if (p.x < -g_walls.x && v.x <= 0.0f) {
        p.x = -g_walls.x;
        x = true;
    }
    if (p.z > g_walls.z && v.z >= 0.0f) {
        p.z = g_walls.z;
        z = true;
    } else if (p.z < g_walls.nearZ && v.z <= 0.0f) {
        p.z = g_walls.nearZ;
        z = true;
    }
    if (!x && !z) return false;
    ball->flags |= BALL_FLAG_OUT_OF_PLAY;
    if (predict) return true;  // a copy keeps its metre position and velocity
    EVT_BallOutOfBounds(ball, 0, 0);
    if (x) b->velocity.x = 0.0f;
    if (z) b->velocity.z = 0.0f;
    BallBody_SyncPositionFromCm(b);
    BallBody_SyncFromCm(b);
    return true;
}

// Returns the time left unsimulated. `repeats` tells whether the same pass again would do nothing
// new: a ball at rest run once, with no kick, no pick-up block, no wall and no mark. The rest step
// only zeroes the motion and makes the metre fields from the centimetre ones, so it leaves the body
// it made as it is, and the tests after it read the same body and the same record.
float RunPass(BALL_RECORD* ball, float remaining, int32_t predict, bool* repeats = nullptr)
{
    if (repeats != nullptr) *repeats = false;
    int32_t stalls = 0;
    // Each run starts from a fresh copy of the body and uses as much of the remaining time as its
    // handler allows. If a 0.0078 s step meets the rim after 0.003 s, the next run flies the other
    // 0.0048 s from the contact.
    for (int32_t runs = 0; runs < BALL_PASS_MAX_RUNS; ++runs) {
        const bool atRest = ball->state == BALL_STATE_NEW;
        alignas(16) BALL_BODY n = *ball->physics;
        float step = remaining;
        Ball_RunStateHandler(ball, &n, &step, predict);
        float advanced = step;
        bool stuck = false;
        // Written as a negation so that a NaN step counts as a stall as well. A stalled run takes
        // no time off the remainder.
        if (!(advanced > 0.0f)) {
            advanced = 0.0f;
            if (++stalls > kStallLimit) {
                stuck = true;
                stalls = 0;
            }
        } else {
            stalls = 0;
        }
        remaining -= advanced;
        bool quiet = atRest && runs == 0;
        // A stuck ball is kicked whenever the stall limit is passed, but the kick for many
        // contacts comes once, until Ball_ResetFlight clears nudged.
        if (stuck || (!ball->nudged && Ball_HasManyContacts(ball))) {
            Kick(&n);
            ball->nudged = 1;
            quiet = false;
        }
        if (ball->playerContacts > kManyPlayerContacts) quiet = false;
        // After more than 64 player contacts with a player as the last toucher, pick-up is blocked
        // for five seconds, which lets a ball trapped among bodies get clear. The count then
        // starts again.
        if (ball->playerContacts > kManyPlayerContacts && Ball_MayBeTaken(ball) && IsPlayer(ball->lastTouched)) {
            Ball_BlockPickup(ball, kIgnorePlayersTime);
            ball->playerContacts = 0;
        }
        if (!IsSound(n)) {
            // A step that broke the numbers leaves the ball where it was, at rest.
            BALL_BODY* b = ball->physics;
            b->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
            b->spin = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
            BallBody_SyncFromCm(b);
            return remaining;
        }
        *ball->physics = n;
        // Both tests read and correct ball->physics, so they must follow the commit of n.
        if (KeepOffCourt(ball, predict)) quiet = false;
        if (HoldAtWalls(ball, predict)) quiet = false;
        if (!(remaining > kStepSlack)) {
            if (repeats != nullptr) *repeats = quiet && ball->state == BALL_STATE_NEW;
            return remaining;
        }
    }
    return remaining;
}

}  // namespace

BALL_WALLS BallWalls_Current(int32_t withHalfCourtOption)
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    BALL_WALLS w{s->gameType == 7 || s->gameType == 8 ? kWallXSpecial : kWallX, kWallZ, -kWallZ};
    const bool halfCourtArena = s->arena != nullptr && s->arena->kind == kHalfCourtArenaKind;
    // A near wall at z 0 leaves only the positive half of the court. The arena kind forces this by
    // itself; the half-court setting counts only when the caller asks for it.
    if (halfCourtArena || (withHalfCourtOption && GameSettings_IsHalfCourt())) w.nearZ = 0.0f;
    return w;
}

void BallWalls_Refresh() { g_walls = BallWalls_Current(1); }

void Ball_UpdateFlight(float dt)
{
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    BallWalls_Refresh();
    for (BALL_RECORD* ball = Ball_GetList(); ball != nullptr; ball = Ball_GetNext(ball)) {
        if ((ball->flags & BALL_FLAG_FROZEN) != 0 || ball->physics == nullptr) continue;
        ball->skipPlayerVolumes = 0;
        const float carried = std::isfinite(ball->unspentStepTime) && ball->unspentStepTime > 0.0f ? ball->unspentStepTime : 0.0f;
        const float t = carried + dt;
        // A held ball follows the hand, so the whole time goes into one pass. The carried time is
        // cleared so that a later release does not start with it.
        if (ball->state == BALL_STATE_HELD) {
            ball->unspentStepTime = 0.0f;
            Ball_Simulate(ball, 1, t, 0);
        } else {
            // A frame of 1/60 s is 2.13 steps: two are flown and about 0.00104 s waits for the
            // next frame.
            const float whole = std::floor(t * 128.0f);
            int32_t n = static_cast<int32_t>(whole);
            float rest = t - whole / 128.0f;
            // Only the fraction of a step survives the cap. With t at 2.005 s there are 256.64
            // steps: 128 are flown, 128 are dropped and 0.005 s is carried.
            if (n > BALL_FLIGHT_MAX_STEPS) {
                n = BALL_FLIGHT_MAX_STEPS;
                rest = (t * 128.0f - whole) / 128.0f;
            }
            ball->unspentStepTime = rest;
            Ball_Simulate(ball, n, static_cast<float>(n) / 128.0f, 0);
        }
        // Runs on frame time, not on flown steps. It ends at once when a player other than the
        // inbounder has the ball, which lets board and rim act again.
        if (ball->countdown > 0.0f) {
            ball->countdown = ball->countdown - dt > 0.0f ? ball->countdown - dt : 0.0f;
            COURT_ACTOR* holder = Ball_GetHolderPlayer();
            if (holder != nullptr && holder != Ctrl_GetInbounder()) ball->countdown = 0.0f;
        }
    }
    BALL_RECORD* game = Ball_GetGameBall();
    if (game == nullptr || game->physics == nullptr) return;
    // Runs after the balls have moved, so the prediction is compared with where the game ball
    // really is. One that has gone off track is stopped first and can then be started afresh in
    // the same frame.
    Predictor_Advance(game, dt);
    if (!Predictor_IsOnTrack(game)) Predictor_Stop();
    const int32_t s = game->state;
    if (!Predictor_IsRunning(game) && (s == BALL_STATE_SHOT || s == BALL_STATE_REBOUND || s == BALL_STATE_LOOSE))
        Predictor_Start(game);
}

void Ball_ResetFlight(int32_t everyBall)
{
    constexpr uint32_t kFlightMarks = BALL_FLAG_RISING | BALL_FLAG_RIM_TOUCHED | BALL_FLAG_TIP | BALL_FLAG_TOUCHED |
                                      BALL_FLAG_BOARD_TOUCHED | BALL_FLAG_RIM_THIS_FRAME | BALL_FLAG_BANK |
                                      BALL_FLAG_LANDING_NOW;
    BALL_RECORD* game = Ball_GetGameBall();
    for (BALL_RECORD* ball = Ball_GetList(); ball != nullptr; ball = Ball_GetNext(ball)) {
        if (!everyBall && ball != game) continue;
        ball->unspentStepTime = 0.0f;
        // The ball's state, its body and the out-of-play mark are left as they are.
        ball->flags &= ~kFlightMarks;
        ball->steerOffset = VECTOR4{};
        ball->steerVelocity = VECTOR4{};
        ball->steerTimeLeft = 0.0f;
        ball->plannedMake = 0;
        ball->nudged = 0;
        ball->rimContacts = ball->boardContacts = ball->floorBounces = ball->playerContacts = 0;
        ball->plannedRimContacts = ball->plannedBoardContacts = ball->plannedFloorBounces = 0;
        ball->lastTouched = nullptr;
    }
    if (game != nullptr && Predictor_IsRunning(game)) Predictor_Stop();
}

void Ball_Simulate(BALL_RECORD* ball, int32_t steps, float dt, int32_t predict)
{
    // Cleared before the early returns, so afterwards the flag speaks only of rim contacts made
    // during this call.
    ball->flags &= ~BALL_FLAG_RIM_THIS_FRAME;
    if (steps < 1 || ball->physics == nullptr) return;
    if (!std::isfinite(dt)) dt = 0.0f;
    for (int32_t pass = 0; pass < steps; ++pass) {
        const float remaining = steps == 1 ? dt : BALL_STEP;
        if (steps == 1 && remaining <= kStepSlack) return;
        bool repeats = false;
        RunPass(ball, remaining, predict, &repeats);
        if (repeats) return;  // every pass left is this one again
    }
}

float Ball_SimulateStep(BALL_RECORD* ball, int32_t predict)
{
    ball->flags &= ~BALL_FLAG_RIM_THIS_FRAME;
    if (ball->physics == nullptr) return 0.0f;
    return BALL_STEP - RunPass(ball, BALL_STEP, predict);
}

int32_t Ball_RunStateHandler(BALL_RECORD* ball, BALL_BODY* newBody, float* stepRecord, int32_t predict)
{
    const int32_t s = ball->state;
    // The state is used as an array index in the next step, so anything outside the table is
    // refused here.
    if (s < 0 || s > BALL_STATE_MADE) return 0;
    kStateHandlers[s](ball, newBody, stepRecord, predict);
    return 1;
}

uint32_t Ball_SimulateCopy(const BALL_RECORD* ball, VECTOR4* posOut, VECTOR4* velOut, float seconds)
{
    if (ball == nullptr || ball->physics == nullptr) {
        Ball_GetPosition(ball, posOut);
        if (velOut != nullptr) *velOut = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        return ball != nullptr ? ball->flags : 0;
    }
    // The record is copied byte for byte, and its body pointer is then turned to a local body.
    // Holder, shooter and the other pointers still lead to the real objects, so a predict-mode
    // handler must not write through them.
    BALL_RECORD copy;
    std::memcpy(static_cast<void*>(&copy), ball, sizeof(copy));
    alignas(16) BALL_BODY body = *ball->physics;
    copy.physics = &body;
    const float t = seconds > 0.0f ? seconds : 0.0f;  // NaN too
    const float whole = std::floor(t * 128.0f);
    // Compared as a float before the cast, because converting a float too large for an int is
    // undefined. The cap of 1280 steps is ten seconds. With zero steps the ball's present position
    // is returned.
    const int32_t n = whole > static_cast<float>(BALL_COPY_MAX_STEPS) ? BALL_COPY_MAX_STEPS : static_cast<int32_t>(whole);
    Ball_Simulate(&copy, n, static_cast<float>(n) / 128.0f, 1);
    *posOut = body.position;
    if (velOut != nullptr) *velOut = body.velocity;
    return copy.flags;
}

uint32_t Ball_SimulateGameBall(VECTOR4* posOut, float seconds) { return Ball_SimulateCopy(Ball_GetGameBall(), posOut, nullptr, seconds); }

uint32_t Ball_SimulateBall(VECTOR4* posOut, const BALL_RECORD* ball, float seconds)
{
    return Ball_SimulateCopy(ball, posOut, nullptr, seconds);
}

void Ball_MarkReleased(BALL_RECORD* ball)
{
    ball->flags = (ball->flags & ~kReleaseClears) | BALL_FLAG_RISING;
}

// Live means already in the net, or a shot planned to go in. A shot planned as a miss is not live
// even while it is still rising.
int32_t Ball_IsShotLive(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->trial) return 0;
    return (ball->state == BALL_STATE_SHOT && ball->plannedMake) || ball->state == BALL_STATE_MADE ? 1 : 0;
}

int32_t Ball_PhysicsCanScore(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->state != BALL_STATE_SHOT) return 0;
    // The limit is the rim's height less the radius: a falling ball still counts while its top is
    // level with the ring or above it.
    VECTOR4 at{}, v{};
    Ball_GetPosition(ball, &at);
    Ball_GetVelocity(ball, &v);
    // Once it comes down through the rim's height it can no longer drop in from above.
    return v.y > 0.0f || at.y >= kRimHeight - BallRadiusCm() ? 1 : 0;
}

// Both limits must be reached, which describes a ball wedged between rim and board. Many bounces
// on the rim alone do not count.
int32_t Ball_HasManyContacts(const BALL_RECORD* ball)
{
    return ball->rimContacts >= kManyRimContacts && ball->boardContacts >= kManyBoardContacts ? 1 : 0;
}
