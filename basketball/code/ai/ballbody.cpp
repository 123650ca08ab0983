/*
 * Gives the balls on the ball list their rigid bodies and moves those bodies through free flight.
 * A body holds its motion twice: in centimetres and angle units for the game, and in metres and
 * radians with momenta for the integration. Code that writes the game-side values must run the
 * sync functions before the next step, while the integrator works on the metric side and writes
 * the game side back. The flight helpers solve the same constant-gravity motion in closed form,
 * for launch speeds, later positions and times at a height.
 */
#include "basketball/code/ai/ballbody.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/basket.h"
#include "common/code/animation/gamemath.h"
#include "core/debugout.h"

namespace {

// Bodies are handed out by place in the ball list, not by creation index. The first ten come from
// fixed storage and so never depend on the heap; extraCount is 0 whenever extra is null.
struct BALL_BODIES {
    BALL_BODY statics[BALL_STATIC_COUNT];
    BALL_BODY* extra;  // the game-heap block of the bodies beyond ten
    int32_t extraCount;
    float scale;
};

BALL_BODIES g_bodies{{}, nullptr, 0, 1.0f};

// The radius is turned from centimetres to metres first. Inertia grows with the square of the
// scale, so a scale of 2 gives four times the inertia.
float InertiaForScale(float scale)
{
    const float r = scale * BALL_BASE_RADIUS / 100.0f;
    return r * (r * 1.2474f) * 0.33333334f;
}

// The caller picks w because it differs by use: 1 for a position, 0 for a velocity, spin or
// momentum.
VECTOR4 Scaled(const VECTOR4& v, float k, float w) { return VECTOR4{v.x * k, v.y * k, v.z * k, w}; }

VECTOR4 AngleSpin(const VECTOR4& radians)
{
    return VECTOR4{static_cast<float>(Math_DegreesToAngle(radians.x * BALL_RADIANS_TO_DEGREES)),
                   static_cast<float>(Math_DegreesToAngle(radians.y * BALL_RADIANS_TO_DEGREES)),
                   static_cast<float>(Math_DegreesToAngle(radians.z * BALL_RADIANS_TO_DEGREES)), 0.0f};
}

void FreeExtra()
{
    if (g_bodies.extra == nullptr) return;
    // Balls pointing into the block must lose their pointer before it is freed. This walks the
    // ball list, so the list must still stand when this runs.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->physics >= g_bodies.extra && b->physics < g_bodies.extra + g_bodies.extraCount) b->physics = nullptr;
    Ball_FreeToGameHeap(g_bodies.extra);
    g_bodies.extra = nullptr;
    g_bodies.extraCount = 0;
}

}  // namespace

void Ball_InitBodies()
{
    std::memset(static_cast<void*>(g_bodies.statics), 0, sizeof(g_bodies.statics));
    FreeExtra();
    const int32_t count = Ball_GetCount();
    // With 25 balls this asks for 15 further bodies. If the heap refuses, extraCount stays 0 and
    // the loop below finds no body for places 10 and up.
    if (count > BALL_STATIC_COUNT) {
        const uint32_t bytes = static_cast<uint32_t>(count - BALL_STATIC_COUNT) * sizeof(BALL_BODY);
        g_bodies.extra = static_cast<BALL_BODY*>(Ball_AllocFromGameHeap(bytes));
        if (g_bodies.extra != nullptr) {
            std::memset(static_cast<void*>(g_bodies.extra), 0, bytes);
            g_bodies.extraCount = count - BALL_STATIC_COUNT;
        } else {
            DebugOutput_Print("ball: the game heap refused the bodies of the balls past the tenth; they stay frozen", 0);
        }
    }
    // Must come before the loop, since BallBody_InitMass takes its inertia from this scale.
    g_bodies.scale = 1.0f;
    Ball_SetDunkRingOffset(0.0f);
    const float r = BALL_BASE_RADIUS;
    int32_t i = 0;
    for (BALL_RECORD* ball = Ball_GetList(); ball != nullptr; ball = Ball_GetNext(ball), ++i) {
        BALL_BODY* body = nullptr;
        if (i < BALL_STATIC_COUNT)
            body = &g_bodies.statics[i];
        else if (i - BALL_STATIC_COUNT < g_bodies.extraCount)
            body = &g_bodies.extra[i - BALL_STATIC_COUNT];
        ball->physics = body;
        if (body == nullptr) {
            // Without a body there is nothing to simulate, so the flag makes the ball physics pass
            // over this ball.
            ball->flags |= BALL_FLAG_FROZEN;
            continue;
        }
        body->orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        body->position = VECTOR4{0.0f, r, 0.0f, 1.0f};
        body->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        body->spin = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        BallBody_InitMass(body);
        // Has to follow BallBody_InitMass, which puts the metric position at the origin; this
        // brings it back in line with the centimetre position one radius up.
        BallBody_SyncPositionFromCm(body);
    }
    Ball_SetScale(1.0f);
    BallWalls_Refresh();
    BallTrack_InitForGame();
}

void Ball_FreeBodies()
{
    FreeExtra();
    BallTrack_FreeAll();
}

void Ball_SetScale(float scale)
{
    // The negated test also turns away NaN. A zero scale would give zero inertia and an infinite
    // inverse; on a refused value the old scale stays.
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    g_bodies.scale = scale;
    Basket_BuildGeometry();
    const float inertia = InertiaForScale(scale);
    for (BALL_RECORD* ball = Ball_GetList(); ball != nullptr; ball = Ball_GetNext(ball)) {
        if (ball->physics == nullptr) continue;
        // Angular momentum is left as it is, so a spinning ball turns at a different rate from its
        // next integration with spin.
        ball->physics->inertia = inertia;
        ball->physics->invInertia = 1.0f / inertia;
    }
}

float Ball_GetScale() { return g_bodies.scale; }

void BallBody_InitMass(BALL_BODY* body)
{
    const float inertia = InertiaForScale(g_bodies.scale);
    body->mass = BALL_MASS;
    body->invMass = BALL_INV_MASS;
    body->inertia = inertia;
    body->invInertia = 1.0f / inertia;
    body->momentum = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    body->angularMomentum = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    body->velocityMetres = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    body->spinRadians = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    body->positionMetres = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Needs mass and inertia already set. Position and orientation are not touched;
// BallBody_SyncPositionFromCm carries those.
void BallBody_SyncFromCm(BALL_BODY* body)
{
    body->velocityMetres = VECTOR4{body->velocity.x / 100.0f, body->velocity.y / 100.0f, body->velocity.z / 100.0f, 0.0f};
    body->momentum = Scaled(body->velocityMetres, body->mass, 0.0f);
    body->spinRadians = Scaled(body->spin, BALL_ANGLE_TO_RADIANS, 0.0f);
    body->angularMomentum = Scaled(body->spinRadians, body->inertia, 0.0f);
}

void BallBody_SyncPositionFromCm(BALL_BODY* body)
{
    body->positionMetres = VECTOR4{body->position.x / 100.0f, body->position.y / 100.0f, body->position.z / 100.0f, 1.0f};
    body->integratorOrientation = body->orientation;
}

// Advances src by dt seconds into dst, which may be the same body. With noSpin set, spin and
// orientation stay put and the advanced momentum is not stored either, so only position and
// velocity move on.
void BallBody_Integrate(BALL_BODY* dst, const BALL_BODY* src, float dt, int32_t noSpin, int32_t gravity)
{
    if (dst != src) std::memcpy(static_cast<void*>(dst), src, sizeof(BALL_BODY));
    // A zero step moves nothing but rebuilds velocity, spin and the game-side values from the
    // momenta, which makes a changed momentum show at once.
    if (dt == 0.0f) {
        dst->velocityMetres = Scaled(dst->momentum, dst->invMass, 0.0f);
        dst->spinRadians = Scaled(dst->angularMomentum, dst->invInertia, 0.0f);
        dst->spin = AngleSpin(dst->spinRadians);
        dst->orientation = dst->integratorOrientation;
        dst->velocity = Scaled(dst->velocityMetres, 100.0f, 0.0f);
        dst->position = Scaled(dst->positionMetres, 100.0f, 1.0f);
        return;
    }
    if (!noSpin) dst->spinRadians = Scaled(dst->angularMomentum, dst->invInertia, 0.0f);
    VECTOR4& p = dst->positionMetres;
    // The position moves with the velocity from before this step; gravity's half dt squared term
    // below makes the fall exact for a constant pull, whatever the step length.
    const VECTOR4 v = dst->velocityMetres;
    p.x += dt * v.x;
    p.y += dt * v.y;
    p.z += dt * v.z;
    if (gravity) p.y -= dt * (dt * 0.5f) * BALL_GRAVITY_M;
    p.w = 1.0f;
    VECTOR4 momentum = dst->momentum;
    if (gravity) momentum.y -= dt * BALL_GRAVITY_M * dst->mass;
    dst->velocityMetres = Scaled(momentum, dst->invMass, 0.0f);
    if (!noSpin) {
        dst->momentum = momentum;
        const VECTOR4& w = dst->spinRadians;
        const QUATERNION spin{0.0f, w.x, w.y, w.z};
        QUATERNION q = dst->integratorOrientation;
        QUATERNION d;
        // The orientation's rate of change is half the product of the spin, taken as a quaternion
        // with w 0, and the orientation. Adding that over dt lengthens the quaternion slightly,
        // hence the normalizing.
        Math_QuatMultiply(&d, &spin, &q);
        const float h = dt / 2.0f;
        q = QUATERNION{q.w + h * d.w, q.x + h * d.x, q.y + h * d.y, q.z + h * d.z};
        alignas(16) QUATERNION n = q;
        Math_QuatNormalize(&n, &n);
        dst->integratorOrientation = n;
        dst->spin = AngleSpin(dst->spinRadians);
        dst->orientation = n;
    }
    dst->velocity = Scaled(dst->velocityMetres, 100.0f, 0.0f);
    dst->position = Scaled(dst->positionMetres, 100.0f, 1.0f);
}

void BallBody_IntegrateGravity(BALL_BODY* dst, const BALL_BODY* src, float dt, int32_t noSpin)
{
    BallBody_Integrate(dst, src, dt, noSpin, 1);
}

// Points are in metres. The added half gravity times t makes up for the drop over the flight: for
// equal heights it is the whole vertical speed, and 4 m along x in 2 s gives 2 m/s. The body's
// position and centimetre velocity are not changed.
void BallBody_SetLaunchForTime(BALL_BODY* body, const VECTOR4* start, const VECTOR4* end, float t)
{
    if (!(t > 0.0f) || !std::isfinite(t)) return;  // no flight takes no time
    body->velocityMetres = VECTOR4{(end->x - start->x) / t, (end->y - start->y) / t + BALL_HALF_GRAVITY_M * t,
                                   (end->z - start->z) / t, 0.0f};
    body->momentum = Scaled(body->velocityMetres, body->mass, 0.0f);
}

// Starts from the metric state, ignores contacts and leaves the body unchanged; the result is in
// centimetres.
VECTOR4 BallBody_BallisticPositionAt(const BALL_BODY* body, float t)
{
    const VECTOR4& p = body->positionMetres;
    const VECTOR4& v = body->velocityMetres;
    return VECTOR4{(p.x + v.x * t) * 100.0f, (p.y + v.y * t - BALL_HALF_GRAVITY_M * t * t) * 100.0f,
                   (p.z + v.z * t) * 100.0f, 1.0f};
}

// Upward speed in m/s whose apex is h metres higher. h must not be negative, or the root is NaN.
float Ball_RiseSpeed(float h) { return std::sqrt(BALL_TWICE_GRAVITY_M * h); }

// Solves for the times when the metric height equals h, sorted earliest first; they can be
// negative, meaning already past. When the ball never gets that high it returns 0, outFirst
// receives the time of the apex and outSecond is not written.
int32_t BallBody_TimesAtHeight(const BALL_BODY* body, float h, float* outFirst, float* outSecond)
{
    float roots[2];
    const int32_t n = Math_SolveQuadratic(roots, -BALL_HALF_GRAVITY_M, body->velocityMetres.y, body->positionMetres.y - h);
    if (n == 1) {
        *outFirst = *outSecond = roots[0];
        return 1;
    }
    if (n == 2) {
        *outFirst = roots[0] < roots[1] ? roots[0] : roots[1];
        *outSecond = roots[0] < roots[1] ? roots[1] : roots[0];
        return 1;
    }
    *outFirst = body->velocityMetres.y / BALL_GRAVITY_M;
    return 0;
}

int32_t BallBody_NextTimeAtHeight(const BALL_BODY* body, float h, float* out)
{
    float first = 0.0f, second = 0.0f;
    if (!BallBody_TimesAtHeight(body, h, &first, &second)) return 0;
    // Strictly later than now: a rising ball exactly at h has a first time of 0, so the second
    // one, on the way down, is returned. When both are past, out keeps its old value.
    if (first > 0.0f) {
        *out = first;
        return 1;
    }
    if (second > 0.0f) {
        *out = second;
        return 1;
    }
    return 0;
}

void BallBody_SetBackspin(VECTOR4* spinOut, const VECTOR4* start, const VECTOR4* end, float rate)
{
    // A level axis square to the throw; the height difference plays no part. A throw along +x
    // gives the axis (0, 0, 1), and a positive rate about it carries the top of the ball back
    // towards the thrower.
    VECTOR4 axis{-(end->z - start->z), 0.0f, end->x - start->x, 0.0f};
    const float length = V3Length(axis);
    if (length == 0.0f) {
        *spinOut = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};  // straight up: no axis across the throw
        return;
    }
    *spinOut = VECTOR4{axis.x / length * rate, 0.0f, axis.z / length * rate, 0.0f};
}

// Rounds to whole angle units first, then derives radians and angular momentum from the rounded
// spin so that the three agree.
void BallBody_SetSpinAngle16(BALL_BODY* body, const VECTOR4* spin)
{
    body->spin = VECTOR4{static_cast<float>(Math_RoundToInt(spin->x)), static_cast<float>(Math_RoundToInt(spin->y)),
                         static_cast<float>(Math_RoundToInt(spin->z)), 0.0f};
    body->spinRadians = Scaled(body->spin, BALL_ANGLE_TO_RADIANS, 0.0f);
    body->angularMomentum = Scaled(body->spinRadians, body->inertia, 0.0f);
}
