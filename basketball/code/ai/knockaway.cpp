/*
 * Turns a hand's contact with the ball into a new velocity and spin, then settles who lost it, who
 * touched it and what is credited. A knock takes a start point and speed from the striking bone,
 * picks a direction, writes the throw to the ball's body, releases the ball and writes the throw
 * again. A deflection scales the motion the ball already has and shares the release step, while a
 * random pop changes velocity alone. Trial flights use the predictor and the ball's real body, so
 * a caller must write the final velocity and spin after them.
 */
#include "basketball/code/ai/knockaway.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/basket.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/shotevents.h"
#include "core/random.h"

namespace {

// Tested in the mode flags of the knocker's animation channel 0.
constexpr uint32_t kLowSwipeFlag = 0x80000u;  // a channel-0 mode bit: the swipe knocks low and wide
constexpr ANGLE16 kLowSwipeFrom = 10923, kLowSwipeTo = 20025;  // 60 to 110 degrees off +z
constexpr float kLookAheadStep = 0.033333335f;
constexpr float kLookAheadMost = 3.0f;
constexpr float kRimTop = 304.8f, kOverRim = 329.184f;
constexpr uint32_t kShotMoveKind = 0x10;
// Shares of speed and spin a deflected ball keeps, and the upward speed added to it.
constexpr float kDeflectTip = 0.8f, kDeflectPlain = 0.85f, kDeflectLift = 76.2f;
constexpr float kKickTip = 60.96f, kKickPlain = 30.48f;
constexpr float kPopLift = 350.0f, kPopLiftSpread = 150.0f, kPopShare = 0.3f;
constexpr int32_t kPopTurn = 3641;  // 20 degrees
constexpr uint32_t kTipFlag = 0x100u;

bool IsTeamPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

ANGLE16 FacingOf(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr ? a->motion->current.facing : 0; }

// Wraps an angle difference into -32768..32767, so its sign tells the shorter way round: 65000
// becomes -536.
int16_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

VECTOR4 TurnAboutY(const VECTOR4& v, ANGLE16 a)
{
    VECTOR4 out;
    Math_RotateAboutY(&out, &v, a);
    return out;
}

// Degrees a second, picked by exact comparison. That works because the speed constants are passed
// along without arithmetic; a speed that had been scaled would fall through to -270.
float SpinFor(float speed)
{
    if (speed == KNOCK_SPEED_SLOW) return -720.0f;
    if (speed == KNOCK_SPEED_BONE) return -360.0f;
    if (speed == KNOCK_SPEED_LOW) return -180.0f;
    return -270.0f;
}

// The body is set in cm and then synchronised, in that order, so that the sync picks up the new
// values. Clearing the unspent step time keeps time left from the old motion from being spent on
// the new one.
void Settle(BALL_RECORD* ball, const VECTOR4& velocity, const VECTOR4& spin)
{
    Ball_SetVelocity(ball->physics, &velocity);
    BallBody_SetSpinAngle16(ball->physics, &spin);
    BallBody_SyncFromCm(ball->physics);
    ball->unspentStepTime = 0.0f;
}

}  // namespace

// With a null knocker, out is left untouched, so the caller must fill it beforehand.
float Ball_GetKnockStart(int32_t side, VECTOR4* out, COURT_ACTOR* knocker, uint32_t boneMask)
{
    int32_t bone;
    float speed;
    if (side) {
        // Bone 19 wins when both bits are set. Mask 0x100000 gives bone 20 at 609.6, 0x180000
        // gives bone 19 at 487.68, and a mask with neither bit gives bone 20 at 487.68.
        bone = (boneMask & KNOCK_BONE_19) != 0 ? 19 : 20;
        speed = (boneMask & KNOCK_BONE_19) == 0 && (boneMask & KNOCK_BONE_20) != 0 ? KNOCK_SPEED_HAND : KNOCK_SPEED_BONE;
    } else {
        bone = (boneMask & KNOCK_BONE_13) != 0 ? 13 : 14;
        speed = (boneMask & KNOCK_BONE_13) == 0 && (boneMask & KNOCK_BONE_14) != 0 ? KNOCK_SPEED_HAND : KNOCK_SPEED_BONE;
    }
    if (knocker != nullptr && knocker->jointMatrices != nullptr) {
        // Row 3 of the joint matrix holds the bone's translation.
        const MATRIX4& m = knocker->jointMatrices[bone];
        *out = VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    } else if (knocker != nullptr) {
        Actor_GetPosition(knocker, out);
    }
    return speed;
}

// Leaves the trial velocity and spin in the ball's body; only the ball's state is put back at the
// end.
int32_t Ball_WillBeReachable(const VECTOR4* velocity, BALL_RECORD* ball, const VECTOR4* spin)
{
    if (ball == nullptr || ball->physics == nullptr) return 0;
    const int32_t state = ball->state;
    Ball_SetVelocity(ball->physics, velocity);
    BallBody_SetSpinAngle16(ball->physics, spin);
    BallBody_SyncFromCm(ball->physics);
    Predictor_Stop();
    Predictor_Start(ball);
    int32_t reachable = 0;
    // The half step added to the limit keeps float rounding from losing the last of the 90 steps.
    // A ball that has not come down within 3 s counts as out of reach.
    for (float t = kLookAheadStep; t < kLookAheadMost + kLookAheadStep * 0.5f; t += kLookAheadStep) {
        Predictor_Advance(ball, kLookAheadStep);
        PREDICTOR_SNAPSHOT s;
        float at = 0.0f;
        Predictor_Lookup(&s, &at, ball, 0.0f);
        // Tested before the height, because a ball dropping through the ring would soon pass the
        // height test as well.
        if (s.state == BALL_STATE_MADE) break;
        if (s.body.velocity.y < 0.0f && s.body.position.y < KNOCK_REACH_HEIGHT) {
            reachable = 1;
            break;
        }
    }
    Predictor_Stop();
    ball->state = state;
    return reachable;
}

// The throw starts along the knocker's facing. For a ball in the shot state it is then turned in
// steps until a trial flight comes down in reach.
int32_t Ball_KnockAwayVelocity(COURT_ACTOR* knocker, BALL_RECORD* ball, uint32_t boneMask, float speed, VECTOR4* velocityOut,
                               VECTOR4* spinOut, int32_t withChecks)
{
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    const ANGLE16 toBasket = Math_Atan2ToAngle(-at.x, dir * BASKET_RING_Z - at.z);
    ANGLE16 t = FacingOf(knocker);
    // With no holder, the direction is thrown off by 10 to 30 degrees to a random side.
    if (Ball_GetHolderPlayer() == nullptr) {
        const ANGLE16 off = Math_DegreesToAngle(static_cast<float>(Rand_IntRange(10, 30)));
        t += (Rand_GlobalNext64() & 1u) != 0 ? off : -off;
    }
    // Steps lead away from the basket's direction. With t at 2000 and the basket at 1000 the
    // difference is positive, so the tries go to 2910, 3820, 4730 and 5640.
    const ANGLE16 step = Signed16(t - toBasket) >= 0 ? KNOCK_TURN_STEP : -KNOCK_TURN_STEP;
    bool up = true;
    if (withChecks) {
        const ANIM_CHANNEL* c = Anm_GetPlayerChannel(knocker, 0);
        // Measured from the +z axis of the court, not from the direction of the basket.
        const int32_t off = std::abs(static_cast<int32_t>(Signed16(t)));
        if (c != nullptr && (c->modeFlags & kLowSwipeFlag) != 0 && off >= kLowSwipeFrom && off <= kLowSwipeTo) {
            speed = KNOCK_SPEED_LOW;
            up = false;
        }
    }
    float vertical = KNOCK_DOWN;
    const uint32_t hands = boneMask & KNOCK_HAND_BONES;
    // Contact by bones 14 and 20 alone replaces the speed passed in with 304.8, as does a call
    // without checks. Any bit for bone 13 or 19 leaves the speed as it stands.
    if (!withChecks || hands == KNOCK_BONE_14 || hands == KNOCK_BONE_20 || hands == (KNOCK_BONE_14 | KNOCK_BONE_20)) {
        speed = KNOCK_SPEED_SLOW;
        vertical = KNOCK_UP;
    }
    if (!up) vertical = -KNOCK_DOWN;
    const float s = Math_SinAngle16(t), c = Math_CosAngle16(t);
    VECTOR4 v{speed * s, vertical, speed * c, 0.0f};
    const float m = static_cast<float>(Math_DegreesToAngle(SpinFor(speed)));
    // The spin axis lies flat and square to the direction of travel. Turning v and w by the same
    // step below keeps it so.
    VECTOR4 w{c * m, 0.0f, -s * m, 0.0f};
    int32_t found = 1;
    if (ball != nullptr && ball->state == BALL_STATE_SHOT) {
        found = Ball_WillBeReachable(&v, ball, &w);
        // At most four turns of 5 degrees follow the first try. If none succeeds, the last
        // direction is still used and 0 is returned.
        for (int32_t i = 0; i < KNOCK_TURNS && !found; ++i) {
            v = TurnAboutY(v, step);
            w = TurnAboutY(w, step);
            found = Ball_WillBeReachable(&v, ball, &w);
        }
    }
    *velocityOut = v;
    *spinOut = w;
    return found;
}

// A ball in flight and a held ball are settled differently; a ball that is neither just has its
// last touch recorded.
void Ball_ReleaseAfterKnock(BALL_RECORD* ball, COURT_ACTOR* knocker, int32_t found, int32_t descending)
{
    if (ball == nullptr) return;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const bool shooting = IsTeamPlayer(holder) && Move_ActorKind(holder) == kShotMoveKind;
    const int32_t state = ball->state;
    if (state == BALL_STATE_SHOT || state == BALL_STATE_REBOUND) EVT_BallTouched(ball, knocker);
    if (state == BALL_STATE_SHOT || state == BALL_STATE_REBOUND) {
        if (IsTeamPlayer(knocker) && Player_IsOnDefense(knocker) && descending) {
            VECTOR4 p{};
            Ball_GetPosition(ball, &p);
            const float side = p.z < 0.0f ? -1.0f : 1.0f;
            const float dz = p.z - side * BASKET_RING_Z;
            const float r = BallRadiusCm();
            // Returns before the last touch is recorded. A descending ball at y = 310 whose centre
            // is within one ball radius of the ring's axis ends here.
            if (p.y >= kRimTop && p.y <= kOverRim && p.x * p.x + dz * dz <= r * r) return;  // over the ring: ignored
            if (state != BALL_STATE_MADE && !shooting) Stats_SetPendingBlock(knocker, ball->shooter);
        }
    } else if (ball->holder != nullptr) {
        // Read before the release, so the turnover and steal below do not depend on what the
        // release leaves in the holder field.
        COURT_ACTOR* from = ball->holder;
        if (found && IsTeamPlayer(knocker) && IsTeamPlayer(from)) {
            Ball_Release(ball, BALL_STATE_SHOT);
            Stats_CreditTurnover(from);
            Stats_CreditSteal(knocker);
            EVT_Steal(knocker, from, ball);
        } else {
            // Loose, and out of the hands: a ball in state 7 has no holder.
            Ball_Release(ball, BALL_STATE_LOOSE);
        }
    }
    ball->lastTouched = knocker;
    if (knocker != nullptr) Game_NoteBallTouch(knocker);
}

void Ball_KnockAway(COURT_ACTOR* knocker, BALL_RECORD* ball, uint32_t boneMask, int32_t side)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    // The ball's own position is the fallback when the knocker gives no start point.
    VECTOR4 start{};
    Ball_GetPosition(ball, &start);
    const float speed = Ball_GetKnockStart(side, &start, knocker, boneMask);
    // Only a held ball is moved to the striking bone; a free one is knocked from where it is. A
    // start that is not finite is dropped before it can reach the body.
    if (ball->holder != nullptr && AllFinite(start)) {
        ball->physics->position = VECTOR4{start.x, start.y, start.z, 1.0f};
        BallBody_SyncPositionFromCm(ball->physics);
    }
    // Must be read before the velocity is worked out, since trial flights overwrite the body's
    // velocity.
    const int32_t descending = ball->physics->velocity.y < 0.0f ? 1 : 0;
    VECTOR4 v, w;
    const int32_t found = Ball_KnockAwayVelocity(knocker, ball, boneMask, speed, &v, &w, 1);
    Settle(ball, v, w);
    Ball_ReleaseAfterKnock(ball, knocker, found, descending);
    Settle(ball, v, w);  // a release out of the hands keeps the knock's throw
}

void Ball_Deflect(COURT_ACTOR* knocker, BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    const bool tip = Ball_IsTipFlag(ball) != 0;
    const float k = tip ? kDeflectTip : kDeflectPlain;
    const float kick = tip ? kKickTip : kKickPlain;
    const VECTOR4 v0 = ball->physics->velocity;
    VECTOR4 s;
    BallBody_GetSpin(ball->physics, &s);
    // A plain touch on a ball falling at 200 gives 76.2 - 0.85 * 200 = -93.8, still falling but
    // slower. The sideways kick below goes along the court's x axis, whatever way the ball
    // travels.
    VECTOR4 v{k * v0.x, kDeflectLift + k * v0.y, k * v0.z, 0.0f};
    v.x += (Rand_GlobalNext64() & 1u) != 0 ? kick : -kick;
    s = VECTOR4{k * s.x, k * s.y, k * s.z, 0.0f};
    // Taken from the old velocity: a ball falling at 50 leaves at 76.2 - 42.5 = 33.7 upward but
    // still counts as descending.
    const int32_t descending = v0.y < 0.0f ? 1 : 0;
    Ball_ReleaseAfterKnock(ball, knocker, 1, descending);
    Settle(ball, v, s);
}

// Keeps 30 percent of the horizontal speed, so 400 becomes 120, turned by up to 20 degrees either
// way. The ball's state, holder and spin stay as they are.
void Ball_RandomPop(BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    VECTOR4 v = ball->physics->velocity;
    v.y += kPopLift + Rand_GlobalNextFloat() * kPopLiftSpread;
    const VECTOR4 flat = TurnAboutY(VECTOR4{v.x * kPopShare, 0.0f, v.z * kPopShare, 0.0f}, Rand_IntRange(-kPopTurn, kPopTurn));
    v.x = flat.x;
    v.z = flat.z;
    Ball_SetVelocity(ball->physics, &v);
    BallBody_SyncFromCm(ball->physics);
}

void BallBody_GetSpin(const BALL_BODY* body, VECTOR4* out) { *out = body->spin; }

int32_t Ball_IsTipFlag(const BALL_RECORD* ball) { return ball != nullptr && (ball->flags & kTipFlag) != 0 ? 1 : 0; }
