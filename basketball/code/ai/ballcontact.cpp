/*
 * Turns ball contacts into changes of the body's momenta. The floor and player tests find where
 * the step from the old body to the new one meets a surface, shrink the step to that moment and
 * pass the fraction to BallContact_Resolve. That flies the new body there, adds the normal impulse
 * and lets BallContact_Friction trade sliding for spin. Rolling has no bounce and feeds the ball's
 * weight to the same friction. Sweeps work in centimetres and impulses in metres, so both
 * positions must be kept in step.
 */
#include "basketball/code/ai/ballcontact.h"

#include <cmath>
#include <cstddef>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/volume.h"

namespace {

// Keeps the next step from starting exactly on the contact level, which Ball_CrossTime would count
// as a new hit at fraction 0.
constexpr float kContactPushOut = 0.00005f;     // m along the normal
constexpr float kLowBounceSpeed = 0.05f;        // m/s
constexpr float kFloorLikeNormalY = 0.8660254f;  // cos 30 degrees
constexpr float kLowBounceDamping = 0.1f;
constexpr float kRollingLoss = 0.85f;  // kg/s
constexpr float kStopSpeed = 0.05f;    // m/s
constexpr float kStopSpin = 0.2f;      // rad/s

VECTOR4 Arm(const VECTOR4& n)
{
    const float r = BallRadiusM();
    return VECTOR4{-r * n.x, -r * n.y, -r * n.z, 0.0f};
}

// The ball's sphere from the old body's place to the new one's, against the volumes of its mask.
VOLUME_QUERY BallQuery(const BALL_BODY* newBody, const BALL_BODY* oldBody)
{
    VOLUME_QUERY q{};
    q.mode = VOLUME_MODE_SPHERE;
    q.elementMask = BALL_PLAYER_VOLUME_MASK;
    q.radius = BallRadiusCm();
    q.start = VECTOR4{oldBody->position.x, oldBody->position.y, oldBody->position.z, 1.0f};
    const VECTOR4 d = V4Sub(newBody->position, oldBody->position);
    q.motion = VECTOR4{d.x, d.y, d.z, 0.0f};
    return q;
}

}  // namespace

//                                           e      mu   spin  1/e
const BALL_MATERIAL BallMaterial_Floor = {0.7f, 0.9f, 0.02f, 1.4285715f};
// The last column must stay the reciprocal of the first (1 / 0.65 = 1.5384616); Resolve uses it to
// turn a minimum rebound into an approach speed.
const BALL_MATERIAL BallMaterial_Backboard = {0.65f, 0.9f, 0.02f, 1.5384616f};
const BALL_MATERIAL BallMaterial_Rim = {0.6f, 0.8f, 0.02f, 1.6666666f};
const BALL_MATERIAL BallMaterial_Player = {0.5f, 0.9f, 0.02f, 2.0f};
const VECTOR4 BALL_FLOOR_NORMAL = {0.0f, 1.0f, 0.0f, 0.0f};

void BallContact_Resolve(const BALL_BODY* oldBody, BALL_BODY* newBody, float dtImpact, float fraction, float minRebound,
                         const VECTOR4* normal, const BALL_MATERIAL* material)
{
    const VECTOR4& n = *normal;
    const VECTOR4& a = oldBody->positionMetres;
    const VECTOR4& b = newBody->positionMetres;
    // Computed before the integration, because b refers to newBody, which the next call
    // overwrites.
    const VECTOR4 p{a.x + (b.x - a.x) * fraction + kContactPushOut * n.x, a.y + (b.y - a.y) * fraction + kContactPushOut * n.y,
                    a.z + (b.z - a.z) * fraction + kContactPushOut * n.z, 1.0f};
    BallBody_IntegrateGravity(newBody, oldBody, dtImpact, 0);
    // The point on the straight path replaces the integrated position. Both units are written here
    // because a separating contact returns before the last integration.
    newBody->positionMetres = p;
    newBody->position = VECTOR4{p.x * 100.0f, p.y * 100.0f, p.z * 100.0f, 1.0f};
    const float vn = V3Dot(newBody->velocityMetres, n);
    if (vn > 0.0f) return;
    const float e = material->restitution;
    // An approach slower than minRebound / e is treated as that speed, so the ball leaves with at
    // least minRebound. For a player (e 0.5, minimum 0.05) least is -0.1: arriving at -0.1 leaves
    // at -0.1 + 1.5 x 0.1 = 0.05 m/s, arriving at -0.02 leaves at 0.13.
    const float least = -minRebound * material->invRestitution;
    const float r = vn < least ? vn : least;
    const float j = -(1.0f + e) * r * newBody->mass;
    VECTOR4& m = newBody->momentum;
    m = VECTOR4{m.x + j * n.x, m.y + j * n.y, m.z + j * n.z, 0.0f};
    const VECTOR4 v = V4Scale(m, newBody->invMass);
    const float c = V3Dot(v, n);
    // A nearly dead bounce on level ground also loses tangential momentum, as if a drag of 0.1
    // kg/s acted for the hop's flight time 2 n.y c / g; c = 0.035 gives about 0.0072 s.
    if (c <= kLowBounceSpeed && n.y >= kFloorLikeNormalY) {
        const float k = -kLowBounceDamping * (2.0f * n.y * c * BALL_INV_GRAVITY_M);
        m = VECTOR4{m.x + (v.x - c * n.x) * k, m.y + (v.y - c * n.y) * k, m.z + (v.z - c * n.z) * k, 0.0f};
    }
    BallContact_Friction(normal, newBody, j, material);
    // Zero seconds move nothing; the call rederives velocity, spin and the centimetre values from
    // the changed momenta.
    BallBody_Integrate(newBody, newBody, 0.0f, 0, 1);
}

// Works from the momenta, since the stored velocities are stale once a normal impulse is added.
// What sticking leaves of the friction limit goes to braking the spin about the normal, so a
// sliding contact, which uses it all, gets no brake.
void BallContact_Friction(const VECTOR4* normal, BALL_BODY* body, float normalImpulse, const BALL_MATERIAL* material)
{
    const VECTOR4& n = *normal;
    const VECTOR4 arm = Arm(n);
    const VECTOR4 velocity = V4Scale(body->momentum, body->invMass);
    const VECTOR4 spin = V4Scale(body->angularMomentum, body->invInertia);
    VECTOR4 s;
    BallContact_StickingImpulse(&spin, &arm, &n, &s, body->invInertia, body->invMass, &velocity);
    const float limit = material->friction * normalImpulse;
    const float length = V3Length(s);
    float used = length;
    if (length > limit) {
        s = length > 0.0f ? V4Scale(s, limit / length) : s;  // sliding: friction gives what it can
        used = limit;
    }
    body->momentum = VECTOR4{body->momentum.x + s.x, body->momentum.y + s.y, body->momentum.z + s.z, 0.0f};
    const VECTOR4 turn = V3Cross(arm, s);
    VECTOR4& l = body->angularMomentum;
    l = VECTOR4{l.x + turn.x, l.y + turn.y, l.z + turn.z, 0.0f};
    const float spare = limit - used;
    if (spare > 0.0f) {
        // For a floor impulse of 1 the limit is 0.9; if sticking took 0.3, 0.6 is spare and at
        // scale 1 the brake removes at most 0.118 x 0.02 x 0.6 = 0.0014 kg m^2/s.
        const float most = BallRadiusM() * material->spinFriction * spare;
        float brake = -V3Dot(l, n);
        if (brake > most) brake = most;
        if (brake < -most) brake = -most;
        l = VECTOR4{l.x + brake * n.x, l.y + brake * n.y, l.z + brake * n.z, 0.0f};
    }
}

// Finds the impulse that changes the contact point's velocity by -ut. Matrix and factor k together
// are the negated inverse of the contact response, known in closed form because that response is a
// multiple of the identity minus an outer product of the arm.
void BallContact_StickingImpulse(const VECTOR4* spin, const VECTOR4* arm, const VECTOR4* normal, VECTOR4* out, float invI,
                                 float invM, const VECTOR4* velocity)
{
    const VECTOR4& n = *normal;
    const VECTOR4 turn = V3Cross(*spin, *arm);
    const VECTOR4 u{velocity->x + turn.x, velocity->y + turn.y, velocity->z + turn.z, 0.0f};
    const float un = V3Dot(u, n);
    const VECTOR4 ut{u.x - un * n.x, u.y - un * n.y, u.z - un * n.z, 0.0f};
    float m[9];
    const float k = Mat3_SphereStickMatrix(m, arm, invI, invM);
    VECTOR4 s;
    Mat3_MulVec(m, &s, &ut);
    s = V4Scale(s, k);
    const float sn = V3Dot(s, n);
    *out = VECTOR4{s.x - sn * n.x, s.y - sn * n.y, s.z - sn * n.z, 0.0f};
}

// Without a crossing neither output is touched. Falling from 0.2 to 0.1 past 0.118 gives -0.082 /
// -0.1 = 0.82, and a step of 0.01 s becomes 0.0082 s.
int32_t Ball_CrossTime(float* step, float* out, float from, float to, float level)
{
    const bool between = (from <= level && level <= to) || (to <= level && level <= from);
    if (!between) return 0;
    const float span = to - from;
    *out = span != 0.0f ? (level - from) / span : 0.0f;  // a path that stays on the level meets it at once
    *step *= *out;
    return 1;
}

int32_t Ball_FloorContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody)
{
    const float r = BallRadiusM();
    float f = 0.0f;
    int32_t hit = 0;
    if (Ball_CrossTime(step, &f, oldBody->positionMetres.y, newBody->positionMetres.y, r)) {
        // The step already holds the time to impact here. A minimum rebound of 0 lets bounces on
        // the floor die out.
        BallContact_Resolve(oldBody, newBody, *step, f, 0.0f, &BALL_FLOOR_NORMAL, &BallMaterial_Floor);
        hit = 1;
    }
    // Also lifts a ball whose whole step lay below this level, where no crossing is found.
    if (newBody->positionMetres.y < r) newBody->positionMetres.y = r;
    newBody->position.y = newBody->positionMetres.y * 100.0f;
    return hit;
}

int32_t Ball_RollStep(BALL_BODY* newBody, const BALL_BODY* oldBody, float* step)
{
    const float dt = *step;
    *newBody = *oldBody;
    VECTOR4& m = newBody->momentum;
    const VECTOR4& v = newBody->velocityMetres;
    // v is still the old velocity here. With dt = 0.01 the loss is 0.0085 x v, about 1.4 percent
    // of the momentum.
    const float loss = -(kRollingLoss * dt);
    m = VECTOR4{m.x + loss * v.x, 0.0f, m.z + loss * v.z, 0.0f};
    newBody->positionMetres.y = BallRadiusM();
    newBody->velocityMetres = V4Scale(m, newBody->invMass);
    // The weight over dt serves as the normal impulse; the integration then runs without gravity
    // because the floor carries the ball.
    BallContact_Friction(&BALL_FLOOR_NORMAL, newBody, newBody->mass * BALL_GRAVITY_M * dt, &BallMaterial_Floor);
    BallBody_Integrate(newBody, newBody, dt, 0, 0);
    const VOLUME_QUERY q = BallQuery(newBody, oldBody);
    VOLUME_HIT hit{};
    // A blocked roll takes the slide's end position in both units; the momenta stay as they are.
    if (Volume_SweepSlide(&q, &hit) != 0) {
        const VECTOR4& end = hit.position;
        newBody->position = VECTOR4{end.x, end.y, end.z, 1.0f};
        newBody->positionMetres = VECTOR4{end.x / 100.0f, end.y / 100.0f, end.z / 100.0f, 1.0f};
    }
    // Both must be small: a ball spinning on the spot has not stopped.
    return V3Length(newBody->velocityMetres) < kStopSpeed && V3Length(newBody->spinRadians) < kStopSpin ? 1 : 0;
}

int32_t Ball_PlayerContact(float* step, COURT_ACTOR** actorOut, BALL_BODY* newBody, const BALL_BODY* oldBody)
{
    const VOLUME_QUERY q = BallQuery(newBody, oldBody);
    VOLUME_HIT hit{};
    if (Volume_Sweep(&q, &hit) == VOLUME_HIT_NONE) return 0;
    *step *= hit.fraction;
    *actorOut = nullptr;  // the arena's volumes belong to no one
    BallContact_Resolve(oldBody, newBody, *step, hit.fraction, BALL_MIN_REBOUND_PLAYER, &hit.normal, &BallMaterial_Player);
    return 1;
}

void Mat3_MulVec(const float* m, VECTOR4* out, const VECTOR4* v)
{
    const float x = v->x, y = v->y, z = v->z;
    *out = VECTOR4{m[0] * x + m[1] * y + m[2] * z, m[3] * x + m[4] * y + m[5] * z, m[6] * x + m[7] * y + m[8] * z, 0.0f};
}

// Adjugate over determinant. out must not be m, whose entries are still read after the first
// results are written.
int32_t Mat3_Invert(const float* m, float* out)
{
    const float c00 = m[4] * m[8] - m[5] * m[7];
    const float c01 = m[5] * m[6] - m[3] * m[8];
    const float c02 = m[3] * m[7] - m[4] * m[6];
    const float det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    if (det == 0.0f) return 0;
    const float k = 1.0f / det;
    out[0] = c00 * k;
    out[1] = (m[2] * m[7] - m[1] * m[8]) * k;
    out[2] = (m[1] * m[5] - m[2] * m[4]) * k;
    out[3] = c01 * k;
    out[4] = (m[0] * m[8] - m[2] * m[6]) * k;
    out[5] = (m[2] * m[3] - m[0] * m[5]) * k;
    out[6] = c02 * k;
    out[7] = (m[1] * m[6] - m[0] * m[7]) * k;
    out[8] = (m[0] * m[4] - m[1] * m[3]) * k;
    return 1;
}

void Mat3_ContactMatrix(float* out, const VECTOR4* arm, float invI, float invM)
{
    const float a[3] = {arm->x, arm->y, arm->z};
    const float aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            const float identity = i == j ? 1.0f : 0.0f;
            out[3 * i + j] = -(invM * identity + invI * (aa * identity - a[i] * a[j]));
        }
}

float Mat3_SphereStickMatrix(float* out, const VECTOR4* arm, float invI, float invM)
{
    const float a[3] = {arm->x, arm->y, arm->z};
    const float aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) out[3 * i + j] = invM * (i == j ? 1.0f : 0.0f) + invI * a[i] * a[j];
    return -1.0f / (invM * (invM + invI * aa));
}

void Ball_Bounce(BALL_RECORD*, const VECTOR4* newPosition, const VECTOR4* previousPosition, const BALL_SPHERE_HIT* hit)
{
    // Both pointers must be the position member of a whole BALL_BODY, since the casts below reach
    // the other members through them.
    static_assert(offsetof(BALL_BODY, position) == 0);
    if (newPosition == nullptr || previousPosition == nullptr || hit == nullptr || newPosition == previousPosition) return;
    // The sweep hands on the bodies' own positions.
    BALL_BODY* next = reinterpret_cast<BALL_BODY*>(const_cast<VECTOR4*>(newPosition));
    const BALL_BODY* previous = reinterpret_cast<const BALL_BODY*>(previousPosition);
    const VECTOR4 path = V4Sub(next->position, previous->position);
    const float length2 = V3Dot(path, path);
    // Projects the contact centre onto the path: with path (10, 0, 0) and a centre 4 along and 1
    // aside, 40 / 100 = 0.4. The clamp keeps the contact point between the two positions.
    float fraction = length2 > 0.0f ? V3Dot(V4Sub(hit->contactCentre, previous->position), path) / length2 : 0.0f;
    fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    BallContact_Resolve(previous, next, hit->fraction, fraction, BALL_MIN_REBOUND_PLAYER, &hit->deflectionNormal,
                        &BallMaterial_Player);
}
