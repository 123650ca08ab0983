/*
 * Overrides the ball's motion at single moments: dunk finishes, pops, tosses, stops and hand
 * touches. The direct moves write centimetre values into the body and then sync it, so that both
 * unit systems agree. Hand touches first carry the body to the contact, then replace its velocity
 * and spin, with the deflection maths kept in one function that a table of responses feeds. The
 * one piece of shared state is the dunk's ring offset, which is set before a dunk goes through the
 * ring and used up by it.
 */
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/ballplace.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/basket.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/shotevents.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr float kDunkReach = 22.86f;  // the ball's centre within the ring, less the offset and R
constexpr float kDunkSpeed = 182.88f;
constexpr float kDunkSpeedSpread = 60.96f;
constexpr float kDunkDrop = 609.6f;
constexpr uint32_t kDunkTurnSpread = 7283;  // about 40 degrees of ANGLE16
constexpr int32_t kDunkTurnHalf = 3641;
constexpr float kFeet = 30.48f;
constexpr float kRimOutUp = 10.0f * kFeet;
constexpr float kRimOutBack = -4.0f * kFeet;
constexpr float kDeflectSpin = 8192.0f;  // 720 degrees a second in ANGLE16 units
constexpr float kSaneSpeed = 2637.0f;    // cm/s
constexpr float kMostLift = 400.0f;      // cm/s a touch may add upward
constexpr float kHighestLift = 500.0f;   // cm/s a touch may raise the ball to

float g_dunkRingOffset;

void Resync(BALL_BODY* b)
{
    // Needed when the position was written as well as the velocity; functions that change only the
    // velocity call just the second sync.
    BallBody_SyncPositionFromCm(b);
    BallBody_SyncFromCm(b);
}

float Uniform() { return Rand_GlobalNextFloat(); }

void AtContact(BALL_BODY* dst, const BALL_BODY* src, const DEFLECT_REQUEST* request)
{
    // A negative, NaN or infinite time counts as a contact right now.
    const float t = request->time > 0.0f && std::isfinite(request->time) ? request->time : 0.0f;
    BallBody_IntegrateGravity(dst, src, t, 0);
    // The contact point replaces the integrated position in both units, so what the gravity step
    // contributes is the velocity at the time of contact.
    dst->position = VECTOR4{request->contact.x, request->contact.y, request->contact.z, 1.0f};
    dst->positionMetres = VECTOR4{request->contact.x / 100.0f, request->contact.y / 100.0f, request->contact.z / 100.0f, 1.0f};
}

}  // namespace

//                                                   c      a      b
const DEFLECT_RESPONSE DeflectResponses[DEFLECT_KIND_COUNT] = {
    {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f},
    {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f}, {0.05f, 0.75f, 0.18f},  // 0 to 8
    {0.15f, 0.75f, 0.25f},                                                                       // 9
    {0.25f, 0.7f, 0.25f},                                                                        // 10
    {0.25f, 0.7f, 0.2f},                                                                         // 11
    {0.15f, 0.7f, 0.2f},                                                                         // 12
    {0.15f, 0.7f, 0.25f},                                                                        // 13
    {0.2f, 0.7f, 0.2f},                                                                          // 14
    {0.1f, 0.75f, 0.2f},                                                                         // 15
    {0.25f, 0.7f, 0.18f}, {0.25f, 0.7f, 0.18f},                                                  // 16, 17
    {0.15f, 0.7f, 0.2f},                                                                         // 18
    {0.15f, 0.7f, 0.25f},                                                                        // 19
    {0.2f, 0.7f, 0.2f},                                                                          // 20
};

void Ball_SetDunkRingOffset(float cm) { g_dunkRingOffset = std::isfinite(cm) ? cm : 0.0f; }

void Ball_DunkThrough(BALL_RECORD* ball, int32_t side)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    if (!ball->trial) ball->rimContacts = 0;
    AnimSound_PlayOnObject(u"Player:Dunk-Complete", ball, 0.0f);
    BALL_BODY* b = ball->physics;
    // A side of 0 counts as the positive end.
    const float cz = (side < 0 ? -1.0f : 1.0f) * BASKET_RING_Z;
    // The heading toward the ring's centre is taken before the ball is moved, so it keeps the
    // direction of the dunk.
    ANGLE16 h = Math_Atan2ToAngle(-b->position.x, cz - b->position.z);
    float ox = b->position.x, oz = b->position.z - cz;
    // Pulls the ball in until it fits inside the ring. With no offset and a ball radius of 12,
    // most is 10.86, so a ball 20 cm off centre has both offsets scaled by 0.543. An offset too
    // large for the ring gives 0, the exact centre.
    float most = kDunkReach - g_dunkRingOffset - BallRadiusCm();
    if (most < 0.0f) most = 0.0f;
    const float off = std::sqrt(ox * ox + oz * oz);
    if (off > most) {
        ox *= most / off;
        oz *= most / off;
    }
    b->position = VECTOR4{ox, BASKET_RING_Y, cz + oz, 1.0f};
    const float s = kDunkSpeed + Uniform() * kDunkSpeedSpread;
    // The remainder runs from 0 to 7282, so the heading shifts evenly by up to 3641 units, about
    // 20 degrees, to either side.
    h += static_cast<int32_t>(Rand_GlobalNext64() % kDunkTurnSpread) - kDunkTurnHalf;
    const float radians = static_cast<float>(h) * BALL_ANGLE_TO_RADIANS;
    b->velocity = VECTOR4{std::sin(radians) * s, -kDunkDrop, std::cos(radians) * s, 0.0f};
    Resync(b);
    ball->releaseTime = Gameplay_GetTime();
    // The offset serves one dunk; left set, it would narrow the next one too.
    g_dunkRingOffset = 0.0f;
}

void Ball_DunkRimOut(BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    BALL_BODY* b = ball->physics;
    const float a = b->position.z > 0.0f ? 1.0f : -1.0f;
    const float cz = a * BASKET_RING_Z;
    // Points from the ball to the ring's centre. The minus signs below turn it round, so a ball on
    // the +x side is put on the ring at +x and leaves toward +x at 121.92 cm/s while rising at
    // 304.8.
    float dx = -b->position.x, dz = cz - b->position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0.0f) {
        dx /= length;
        dz /= length;
    } else {
        dx = 0.0f;  // at the centre: it pops back toward the court
        dz = a;
    }
    b->velocity = VECTOR4{kRimOutBack * dx, kRimOutUp, kRimOutBack * dz, 0.0f};
    b->position = VECTOR4{-BASKET_RING_RADIUS * dx, BallRadiusCm() + 304.8f, cz - BASKET_RING_RADIUS * dz, 1.0f};
    Resync(b);
    ball->releaseTime = Gameplay_GetTime();
    if (!ball->trial) ball->rimContacts = 0;
    EVT_DunkRimOut(ball, b, V3Length(b->velocity));
}

void Ball_PopRandom(BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    // For draws from 0 to 1, the sideways speeds lie within 100 cm/s either way and the upward
    // speed between 300 and 400.
    const float x = Uniform() * 200.0f - 100.0f;
    const float y = Uniform() * 100.0f + 300.0f;
    const float z = Uniform() * 200.0f - 100.0f;
    ball->physics->velocity = VECTOR4{x, y, z, 0.0f};
    BallBody_SyncFromCm(ball->physics);
    Predictor_Stop();
}

void Ball_TossUp(BALL_RECORD* ball, float height)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    // A negative or NaN height becomes 0. Any sideways speed is dropped, as the whole velocity is
    // replaced.
    const float h = height > 0.0f ? height : 0.0f;
    const VECTOR4 v{0.0f, Ball_RiseSpeed(h / 100.0f) * 100.0f, 0.0f, 0.0f};
    Ball_SetVelocity(ball->physics, &v);
    BallBody_SyncFromCm(ball->physics);
}

void Ball_Stop(BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    const VECTOR4 zero{0.0f, 0.0f, 0.0f, 0.0f};
    Ball_SetVelocity(ball->physics, &zero);
    BallBody_SyncFromCm(ball->physics);
}

void Ball_DeflectOffHand(BALL_BODY* dst, const BALL_BODY* src, const DEFLECT_REQUEST* request)
{
    AtContact(dst, src, request);
    // Guards the table index, so an unknown part type responds like kind 0.
    const int32_t kind = request->kind >= 0 && request->kind < DEFLECT_KIND_COUNT ? request->kind : 0;
    const DEFLECT_RESPONSE& r = DeflectResponses[kind];
    const VECTOR4* v = request->vectors;
    // The table lists loss, share, damping, while the call takes share, damping, loss; passing by
    // field name keeps the two orders apart.
    Ball_DeflectVelocity(&v[0], dst, &v[1], &v[2], r.pushShare, r.damping, r.loss);
    BallBody_Integrate(dst, dst, 0.0f, 0, 1);
}

void Ball_DeflectAtHand(BALL_RECORD* ball, const VECTOR4* point, const VECTOR4* push)
{
    if (ball == nullptr || ball->physics == nullptr) return;
    VECTOR4 along{push->x, push->y, push->z, 0.0f};
    const float length = V3Length(along);
    if (length > 0.0f) along = V4Scale(along, 1.0f / length);
    // The push direction stands in for both the surface normal and the hand's direction. A zero
    // push leaves them zero, and the touch then only slows the ball, to 0.82 squared or about 0.67
    // of its speed for kind 0.
    const VECTOR4 hand[3] = {along, along, VECTOR4{push->x, push->y, push->z, 0.0f}};
    const DEFLECT_REQUEST touch{*point, hand, 0.0f, 0};
    Ball_DeflectOffHand(ball->physics, ball->physics, &touch);
}

void Ball_Redirect(BALL_BODY* dst, const BALL_BODY* src, const VECTOR4* velocity, const VECTOR4* spin,
                   const DEFLECT_REQUEST* request)
{
    AtContact(dst, src, request);
    // Replaces the velocity from the gravity step; the request's kind and vectors are not used
    // here, only its contact and time.
    Ball_SetVelocity(dst, velocity);
    BallBody_SetSpinAngle16(dst, spin);
    BallBody_Integrate(dst, dst, 0.0f, 0, 1);
}

void Ball_DeflectVelocity(const VECTOR4* normal, BALL_BODY* body, const VECTOR4* handDir, const VECTOR4* push, float a,
                          float b, float c)
{
    const VECTOR4& n = *normal;
    const VECTOR4 ve = body->velocity;
    const float entry = V3Length(ve);
    VECTOR4 v = ve;
    if (entry > 0.0f) {
        float d = -V3Dot(n, v);
        // A ball leaving the surface may still be running against the hand's direction, and then
        // counts as a hit; the bounce itself stays along the normal.
        if (d < 0.0f) d = -V3Dot(*handDir, v);
        if (d > 0.0f) {
            // Into the hand: bounce off its surface, losing more the more head-on the touch.
            v = V4Add(v, V4Scale(n, (2.0f - c) * d));
            // Maps d / entry from 0 to 1 onto a quarter turn. For kind 0, 1000 cm/s straight into
            // the hand becomes 950 outward, then keeps 0.18 of that, 171. A glancing touch has a
            // small angle and loses little.
            const ANGLE16 t = static_cast<ANGLE16>(16384.0f * d / entry);
            v = V4Sub(v, V4Scale(v, Math_SinAngle16(t) * (1.0f - b)));
        } else {
            const float speed = V3Length(v);
            // Moving away or across: the ball is slowed and nudged off the surface by a share b of
            // its speed.
            v = V4Add(V4Scale(v, (1.0f - b) * (1.0f - b)), V4Scale(n, b * speed));
        }
    }
    const float pushSpeed = V3Length(*push);
    if (pushSpeed > 0.0f) {
        const float k = V3Dot(*push, *handDir);
        if (k > 0.0f) {
            // Adds the push in proportion to how well it agrees with the hand's direction. A fully
            // aligned 300 cm/s push at share 0.75 adds 225, taking the 171 above to 396.
            v = V4Add(v, V4Scale(*push, a * k / pushSpeed));
            // The push may not leave the ball faster than the quicker of its entry speed and the
            // hand.
            const float most = entry > pushSpeed ? entry : pushSpeed;
            const float speed = V3Length(v);
            if (speed > most) v = V4Scale(v, most / speed);
        }
    }
    VECTOR4 spin{0.5f - Uniform(), 0.5f - Uniform(), 0.5f - Uniform(), 0.0f};
    const float spinLength = V3Length(spin);
    // Random axis, fixed rate; a zero draw has no direction, so it falls back to the y axis.
    spin = spinLength > 0.0f ? V4Scale(spin, kDeflectSpin / spinLength) : VECTOR4{0.0f, kDeflectSpin, 0.0f, 0.0f};
    const float speed = V3Length(v);
    // Falls back to the entry velocity when the result is NaN, or is both above the limit and at
    // least twice the entry speed.
    if ((speed > kSaneSpeed && speed >= 2.0f * entry) || !(speed == speed)) v = ve;
    if (v.y > ve.y) {
        // Limits only the upward gain. Entering at 200 cm/s, a result of 700 is cut to 500;
        // entering at -300, the top is 100; a ball already rising at 600 gains nothing.
        float top = ve.y + kMostLift;
        const float highest = ve.y > kHighestLift ? ve.y : kHighestLift;
        if (top > highest) top = highest;
        if (v.y > top) v.y = top;
    }
    v.w = 0.0f;
    Ball_SetVelocity(body, &v);
    BallBody_SetSpinAngle16(body, &spin);
}
