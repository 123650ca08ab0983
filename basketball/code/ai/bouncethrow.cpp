/*
 * Finds the launch velocity and spin with which a ball bounces once off a surface and leaves it as
 * wanted. One way in starts from the total flight time and solves for the moment of the bounce;
 * the other starts from the rebound velocity and works back to the throw. Both end in
 * Bounce_SolveSpin, which looks for a spin whose friction at the contact gives the wanted change
 * of velocity. A result of 0 means no such throw, and the body is then left as it was; it is
 * written only on success and outside a query.
 */
#include "basketball/code/ai/bouncethrow.h"

#include <cmath>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballphysics_local.h"

namespace {

constexpr int32_t kNewtonSteps = 16;
constexpr float kNewtonDone = 0.001f;  // s
constexpr float kFirstGuess = 0.67f;   // of the total time
constexpr float kSpinMatch = 0.0001f;

// Of the surface's two extra directions one is the floor normal and one is zero, which matters to
// the spin solution below.
BOUNCE_SURFACE FloorThrough(const VECTOR4* point)
{
    return BOUNCE_SURFACE{&BallMaterial_Floor, VECTOR4{point->x, point->y, point->z, 1.0f}, BALL_FLOOR_NORMAL, BALL_FLOOR_NORMAL,
                          VECTOR4{0.0f, 0.0f, 0.0f, 0.0f}};
}

// Adds v times its transpose to a row-major 3x3 matrix; v = (0, 1, 0) adds 1 to m[4] alone.
void AddOuter(float* m, const VECTOR4& v)
{
    const float a[3] = {v.x, v.y, v.z};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) m[3 * i + j] += a[i] * a[j];
}

}  // namespace

int32_t Bounce_SolveTimes(float* timeInOut, const VECTOR4* target, const BOUNCE_SURFACE* surface, BALL_BODY* body,
                          const VECTOR4* start, int32_t queryOnly, float totalTime)
{
    const float T = totalTime;
    // Written as a negated comparison so that NaN is refused too.
    if (!(T > 0.0f) || !std::isfinite(T)) return 0;
    const VECTOR4& n = surface->normal;
    const float r = BallRadiusM();
    // The ball's centre at the contact lies one radius off the surface, so all flights are
    // reckoned to this point.
    const VECTOR4 b{surface->point.x + r * n.x, surface->point.y + r * n.y, surface->point.z + r * n.z, 1.0f};
    const float k = BALL_HALF_GRAVITY_M * n.y;
    const float h0 = V3Dot(V4Sub(*start, b), n);
    const float h1 = V3Dot(V4Sub(*target, b), n);
    const float e = surface->material->restitution;
    // Along the normal the ball reaches the plane at u and, rebounding with e, the target's
    // distance at T.
    const float c3 = (1.0f + e) * k, c2 = -(2.0f + e) * k * T, c1 = k * T * T + e * h0 + h1, c0 = -e * h0 * T;
    float u = kFirstGuess * T;
    for (int32_t i = 0; i < kNewtonSteps; ++i) {
        const float f = ((c3 * u + c2) * u + c1) * u + c0;
        const float slope = (3.0f * c3 * u + 2.0f * c2) * u + c1;
        if (slope == 0.0f || !std::isfinite(slope)) return 0;  // a flat cubic gives no next guess
        const float du = f / slope;
        u -= du;
        if (std::fabs(du) < kNewtonDone) break;
    }
    if (!(u > 0.0f) || !(u < T)) return 0;  // the bounce must fall inside the flight
    // Gravity takes half g times u squared off the height during the flight, so the launch adds
    // half g times u to the upward speed.
    const VECTOR4 launch{(b.x - start->x) / u, (b.y - start->y) / u + BALL_HALF_GRAVITY_M * u, (b.z - start->z) / u, 0.0f};
    const VECTOR4 before{launch.x, launch.y - BALL_GRAVITY_M * u, launch.z, 0.0f};
    const float rest = T - u;
    const VECTOR4 after{(target->x - b.x) / rest, (target->y - b.y) / rest + BALL_HALF_GRAVITY_M * rest, (target->z - b.z) / rest,
                        0.0f};
    *timeInOut = T;
    return Bounce_SolveSpin(&after, nullptr, body, queryOnly, start, &launch, &before, surface);
}

int32_t Bounce_SolveSpin(const VECTOR4* after, VECTOR4* spinAfterOut, BALL_BODY* body, int32_t queryOnly, const VECTOR4* start,
                         const VECTOR4* launchVelocity, const VECTOR4* before, const BOUNCE_SURFACE* surface)
{
    const VECTOR4& n = surface->normal;
    const float e = surface->material->restitution;
    const float m = body->mass, invM = body->invMass, invI = body->invInertia;
    const float r = BallRadiusM();
    // From the ball's centre to the contact point.
    const VECTOR4 arm{-r * n.x, -r * n.y, -r * n.z, 0.0f};
    const float vn = V3Dot(*before, n);
    const VECTOR4 vt = V4Sub(*before, V4Scale(n, vn));
    const float j = m * (-(1.0f + e) * vn);
    // What remains of the needed impulse once the normal impulse j is taken out: the part friction
    // has to deliver.
    const VECTOR4 s = V4Scale(V4Add(V4Sub(*after, *before), V4Scale(n, (1.0f + e) * vn)), m);
    float contact[9];
    Mat3_ContactMatrix(contact, &arm, invI, invM);
    VECTOR4 ks;
    Mat3_MulVec(contact, &ks, &s);
    // Removing the sliding velocity vt leaves the contact-point velocity that the spin has to
    // supply.
    const VECTOR4 wanted = V4Sub(ks, vt);
    // spin x arm = wanted, with no spin along the surface's second and third directions, as the
    // least-squares solution of those conditions.
    const float cross[9] = {0.0f, arm.z, -arm.y, -arm.z, 0.0f, arm.x, arm.y, -arm.x, 0.0f};
    float normal[9] = {};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j2 = 0; j2 < 3; ++j2)
            for (int32_t k = 0; k < 3; ++k) normal[3 * i + j2] += cross[3 * k + i] * cross[3 * k + j2];
    // Spin about the arm does not move the contact point, so the product alone is singular. For
    // the floor, the direction equal to the normal fills that gap and holds such spin at zero; the
    // zero direction adds nothing.
    AddOuter(normal, surface->along);
    AddOuter(normal, surface->third);
    const float crossT[9] = {cross[0], cross[3], cross[6], cross[1], cross[4], cross[7], cross[2], cross[5], cross[8]};
    VECTOR4 rhs;
    Mat3_MulVec(crossT, &rhs, &wanted);
    float inverse[9];
    if (!Mat3_Invert(normal, inverse)) return 0;
    VECTOR4 spin;
    Mat3_MulVec(inverse, &spin, &rhs);
    const VECTOR4 toBounce = V4Sub(surface->point, *start);
    // For a throw along +x only a negative spin.z, a forward roll, passes; no spin at all is
    // refused as well.
    if (V3Cross(spin, toBounce).y >= 0.0f) return 0;  // backspin: it would turn back toward the thrower
    if (V3Length(spin) > BOUNCE_MOST_SPIN) return 0;
    // Least squares returns an answer even when the conditions conflict, so the result is put back
    // into the equation.
    if (!Bounce_SpinMatches(&arm, &spin, &wanted)) return 0;
    VECTOR4 stick;
    BallContact_StickingImpulse(&spin, &arm, &n, &stick, invI, invM, &vt);
    // Friction can give at most its coefficient times the normal impulse; beyond that the ball
    // would slide and leave with another velocity.
    if (V3Length(stick) > surface->material->friction * j) return 0;
    // The normal impulse acts along the arm and gives no turn, so only s changes the spin. This is
    // filled in for queries too.
    if (spinAfterOut != nullptr) *spinAfterOut = V4Add(spin, V4Scale(V3Cross(arm, s), invI));
    if (!queryOnly) {
        body->positionMetres = VECTOR4{start->x, start->y, start->z, 1.0f};
        body->velocityMetres = VECTOR4{launchVelocity->x, launchVelocity->y, launchVelocity->z, 0.0f};
        body->spinRadians = spin;
        // Both momenta are set from the new velocity and spin so the body's two descriptions of
        // its motion agree.
        body->momentum = V4Scale(body->velocityMetres, m);
        body->angularMomentum = V4Scale(spin, body->inertia);
        BallBody_Integrate(body, body, 0.0f, 0, 1);
    }
    return 1;
}

int32_t Bounce_SpinMatches(const VECTOR4* arm, const VECTOR4* spin, const VECTOR4* wanted)
{
    const VECTOR4 d = V4Sub(V3Cross(*spin, *arm), *wanted);
    // The limit applies to the squared length, so it allows a mismatch of 0.01: 0.005 passes and
    // 0.02 does not.
    return V3Dot(d, d) < kSpinMatch ? 1 : 0;
}

// The incoming time is taken as the total flight time, so the caller must set it before the call.
int32_t Pass_FloorBounceThrow(BALL_BODY* body, float* timeInOut, int32_t queryOnly, const VECTOR4* start, const VECTOR4* target,
                              const VECTOR4* bouncePoint)
{
    const BOUNCE_SURFACE floor = FloorThrough(bouncePoint);
    return Bounce_SolveTimes(timeInOut, target, &floor, body, start, queryOnly, *timeInOut);
}

int32_t Pass_BouncePassThrow(BALL_BODY* body, const VECTOR4* start, const VECTOR4* bouncePoint, const VECTOR4* rebound,
                             VECTOR4* spinAfterOut)
{
    const float r = BallRadiusM();
    const float vb = -rebound->y * BallMaterial_Floor.invRestitution;
    // Square of the throw's vertical speed, with the floor at height zero. For a drop of 1 m, vb =
    // -5 and twice gravity taken as 19.6 it is 25 - 19.6 = 5.4, so vs is about -2.32 and t about
    // 0.27 s.
    const float square = (r - start->y) * BALL_TWICE_GRAVITY_M + vb * vb;
    // Negative when a mere drop from this height would already arrive faster than the rebound
    // allows.
    if (!(square >= 0.0f)) return 0;
    // The negative root throws the ball downward rather than lobbing it up first.
    const float vs = -std::sqrt(square);
    // This also keeps t above zero for the divisions below.
    if (!(vb < vs)) return 0;  // it must arrive faster downward than it left
    const float t = (vs - vb) / BALL_GRAVITY_M;
    const VECTOR4 launch{(bouncePoint->x - start->x) / t, vs, (bouncePoint->z - start->z) / t, 0.0f};
    const VECTOR4 before{launch.x, vb, launch.z, 0.0f};
    const BOUNCE_SURFACE floor = FloorThrough(bouncePoint);
    return Bounce_SolveSpin(rebound, spinAfterOut, body, 0, start, &launch, &before, &floor);
}
