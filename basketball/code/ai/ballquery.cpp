/*
 * Answers where the ball will be by running a copy of its body ahead, so the record itself stays
 * as it is. Ball_PredictPosition is the main loop: it spends the asked time on rolls, flights and
 * floor bounces until none is left, and Ball_PredictCollision sweeps a sphere between the points
 * it returns. The BallBody functions take a bare body instead, and those that look past the floor
 * share BallBody_BounceOnFloor for the body after the touch and the time of it.
 */
#include "basketball/code/ai/ballquery.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/volume.h"

namespace {

constexpr float kRollStep = 0.1f;      // s
constexpr float kKeepFlying = 33.02f;  // cm/s off the floor
constexpr int32_t kMostPasses = 256;  // bounces and rolls of one query
constexpr float kLongestQuery = 60.0f;  // s: a query farther ahead is taken as this far
constexpr float kCollisionStep = 0.1f;  // s between the swept points of a collision look-ahead
constexpr float kLongestCollisionLook = 3.0f;  // s

enum : int32_t { CLASS_STILL, CLASS_ROLLING, CLASS_FLYING };

int32_t ClassOf(int32_t state)
{
    if (state == BALL_STATE_NEW || state == BALL_STATE_HELD) return CLASS_STILL;
    return state == BALL_STATE_CONTACT ? CLASS_ROLLING : CLASS_FLYING;
}

// Takes away only the sideways motion, and only from a centre that is past a wall and still
// heading outward, so a ball on its way back in keeps its speed. The centimetre, metre and
// momentum forms describe one motion and have to be cleared together.
void StopAtWalls(BALL_BODY* b)
{
    const BALL_WALLS w = BallWalls_Current(0);
    const VECTOR4& p = b->position;
    const VECTOR4& v = b->velocity;
    const bool out = (p.x > w.x && v.x > 0.0f) || (p.x < -w.x && v.x < 0.0f) || (p.z > w.z && v.z > 0.0f) ||
                     (p.z < w.nearZ && v.z < 0.0f);
    if (!out) return;
    b->velocity.x = b->velocity.z = 0.0f;
    b->velocityMetres.x = b->velocityMetres.z = 0.0f;
    b->momentum.x = b->momentum.z = 0.0f;
}

void SetHeight(BALL_BODY* b, float cm)
{
    b->position.y = cm;
    b->positionMetres.y = cm / 100.0f;
    b->velocity.y = 0.0f;
    b->velocityMetres.y = 0.0f;
    b->momentum.y = 0.0f;
}

float Nearer(float a, float b, float ref, bool tieToB)
{
    const float da = std::fabs(a - ref), db = std::fabs(b - ref);
    if (da == db) return tieToB ? b : a;
    return da < db ? a : b;
}

}  // namespace

int32_t Ball_PredictCollision(const BALL_RECORD* ball, float seconds)
{
    if (ball == nullptr || ball->physics == nullptr || !(seconds > 0.0f)) return 0;
    if (seconds > kLongestCollisionLook) seconds = kLongestCollisionLook;
    VECTOR4 from{};
    Ball_PredictPosition(ball, &from, 0.0f, nullptr);
    // The last step is cut to end exactly at seconds: a look of 0.25 s tests the points at 0.1,
    // 0.2 and 0.25. Each point is predicted afresh from the present body, not from the point
    // before it.
    for (float t = 0.0f; t < seconds;) {
        t = t + kCollisionStep < seconds ? t + kCollisionStep : seconds;
        VECTOR4 to{};
        Ball_PredictPosition(ball, &to, t, nullptr);
        VOLUME_QUERY q{};
        q.mode = VOLUME_MODE_SPHERE;
        q.elementMask = BALL_PLAYER_VOLUME_MASK;
        q.flags = VOLUME_QUERY_ANY_HIT;
        q.radius = BallRadiusCm();
        q.start = VECTOR4{from.x, from.y, from.z, 1.0f};
        q.motion = VECTOR4{to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
        VOLUME_HIT hit{};
        if (Volume_Sweep(&q, &hit) != VOLUME_HIT_NONE) return 1;
        from = to;
    }
    return 0;
}

void Ball_PredictPosition(const BALL_RECORD* ball, VECTOR4* posOut, float t, VECTOR4* velOut)
{
    if (ball == nullptr || ball->physics == nullptr) {
        Ball_GetPosition(ball, posOut);
        if (velOut != nullptr) *velOut = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    if (!(t > 0.0f)) t = 0.0f;  // NaN too
    if (t > kLongestQuery) t = kLongestQuery;
    alignas(16) BALL_BODY b = *ball->physics;
    int32_t kind = ClassOf(ball->state);
    const float r = BallRadiusCm();
    // Every pass uses up part of t. When the pass limit is reached first, the time left is dropped
    // and the place reached so far is the answer.
    for (int32_t pass = 0; t > 0.0f && pass < kMostPasses; ++pass) {
        if (kind == CLASS_ROLLING) {
            float step = t < kRollStep ? t : kRollStep;
            alignas(16) BALL_BODY next;
            if (Ball_RollStep(&next, &b, &step)) kind = CLASS_STILL;
            b = next;
            // Ball_RollStep can change the step through its pointer. One that comes back as zero
            // or less uses up all the time left, so the loop still ends.
            t -= step > 0.0f ? step : t;
        } else if (kind == CLASS_FLYING) {
            alignas(16) BALL_BODY jump;
            BallBody_IntegrateGravity(&jump, &b, t, 1);
            // The whole remaining time is tried as one flight, and a bounce is looked for only
            // when that ends below the floor and falling. With 1.0 s left and a touch at 0.4 s,
            // the next pass starts from the bounced body with 0.6 s.
            if (jump.position.y < r && jump.velocity.y < 0.0f) {
                alignas(16) BALL_BODY bounced;
                float tb = 0.0f;
                if (BallBody_BounceOnFloor(&bounced, &b, &tb)) {
                    t -= tb;
                    b = bounced;
                    if (!(b.velocity.y >= kKeepFlying)) kind = CLASS_ROLLING;
                } else {
                    SetHeight(&b, r);  // below the floor already: it rolls from here
                    kind = CLASS_ROLLING;
                }
            } else {
                b = jump;
                t = 0.0f;
            }
        } else {
            t = 0.0f;
        }
        StopAtWalls(&b);
    }
    *posOut = b.position;
    if (velOut != nullptr) *velOut = b.velocity;
}

void Ball_PredictGameBall(VECTOR4* posOut, VECTOR4* velOut, float t) { Ball_PredictPosition(Ball_GetGameBall(), posOut, t, velOut); }

void BallBody_PositionAtWithBounce(VECTOR4* posOut, const BALL_BODY* body, float t)
{
    *posOut = BallBody_BallisticPositionAt(body, t);
    if (posOut->y > BallRadiusCm()) return;
    alignas(16) BALL_BODY bounced;
    float tb = 0.0f;
    if (!BallBody_BounceOnFloor(&bounced, body, &tb)) return;
    const float rest = t - tb > 0.0f ? t - tb : 0.0f;
    *posOut = BallBody_BallisticPositionAt(&bounced, rest);
}

int32_t BallBody_BounceOnFloor(BALL_BODY* dst, const BALL_BODY* src, float* timeOut)
{
    float tb = 0.0f;
    // When there is no touch, dst and timeOut are left unwritten, so callers must test the result
    // before reading them.
    if (!BallBody_NextTimeAtHeight(src, BallRadiusM(), &tb)) return 0;
    BallBody_IntegrateGravity(dst, src, tb, 0);
    BallContact_Resolve(dst, dst, 0.0f, 0.0f, 0.0f, &BALL_FLOOR_NORMAL, &BallMaterial_Floor);
    *timeOut = tb;
    return 1;
}

float BallBody_TimeAtHeight(const BALL_BODY* body, int32_t descending, float h, float tRef)
{
    const float r = BallRadiusCm();
    const float hm = (h > r ? h : r) / 100.0f;
    float first = 0.0f, second = 0.0f;
    if (!BallBody_TimesAtHeight(body, hm, &first, &second)) return first;
    if (descending) return second;
    return Nearer(first, second, tRef, false);
}

float BallBody_TimeAtHeightWithBounce(const BALL_BODY* body, float h, float tRef)
{
    const float r = BallRadiusCm();
    if (h < r) h = r;
    const float t1 = BallBody_TimeAtHeight(body, 1, h, tRef);
    alignas(16) BALL_BODY bounced;
    float tb = 0.0f;
    if (!BallBody_BounceOnFloor(&bounced, body, &tb)) return t1;
    // Times of the bounced body count from the bounce, so tRef is shifted by tb here and tb is
    // added back below. With a bounce at 0.8 and tRef 1.0, after is 0.2; a crossing 0.3 s after
    // the bounce becomes 1.1 and beats a falling one at 0.5.
    const float after = tRef - tb > 0.0f ? tRef - tb : 0.0f;
    const float t2 = tb + BallBody_TimeAtHeight(&bounced, 0, h, after);
    return Nearer(t1, t2, tRef, true);
}

int32_t Ball_IsSecondChance(const BALL_RECORD* ball) { return ball != nullptr && ball->floorBounces > 0 ? 1 : 0; }
