/*
 * Turns a target in centimetres into a launch on the ball's body, whose own fields are in metres.
 * A direct throw solves the launch for a given time, and the bounce pass tries floor points before
 * falling back on that throw. The bank searches bisect on the flight time with the bank solver as
 * their test; they try on copies, so a failed search leaves the caller's body alone.
 */
#include "basketball/code/ai/throwsearch.h"

#include <cmath>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/basket.h"
#include "basketball/code/ai/bouncethrow.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/shotrelease.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"

namespace {

constexpr CURVE_KEY kFlightTimes[] = {{1.82f, 0.7f}, {2.44f, 0.67f}, {5.0f, 0.7f}};
constexpr float kTurnASecond = 6.2831855f;  // rad/s of a throw's backspin
constexpr float kBankSpinShare = -0.75f;
constexpr float kBounceFrom = 0.25f, kBounceTo = 0.05f;
constexpr int32_t kBounceSteps = 8;

VECTOR4 Metres(const VECTOR4& cm) { return VECTOR4{cm.x / 100.0f, cm.y / 100.0f, cm.z / 100.0f, 1.0f}; }

// The plane the ball's centre reaches when its surface meets the board, hence the radius taken
// off; the offence's direction gives the sign.
float BoardPlaneM() { return static_cast<float>(Game_GetOffenseDirection()) * (BOARD_FRONT_Z - BallRadiusCm()) / 100.0f; }

// The spin's measure for the bank solver: its rate, negative when it turns against the throw.
float SignedRate(const VECTOR4& spin, const VECTOR4& velocity)
{
    const float m = V3Length(spin);
    return V3Cross(spin, velocity).y < 0.0f ? -m : m;
}

}  // namespace

float Throw_GetFlightTime(const VECTOR4* target, const VECTOR4* start)
{
    const float dx = target->x - start->x, dz = target->z - start->z;
    return Math_InterpolateKeys(kFlightTimes, 3, std::sqrt(dx * dx + dz * dz));
}

// The result is built before it is stored, so out may be the same vector as v; w is carried over
// unscaled.
VECTOR4* Throw_ScaleVector(VECTOR4* out, const VECTOR4* v, float x, float y, float z)
{
    *out = VECTOR4{v->x * x, v->y * y, v->z * z, v->w};
    return out;
}

float Throw_LaunchInTime(BALL_BODY* body, const VECTOR4* target, float time, int32_t backspin)
{
    if (body == nullptr || target == nullptr) return time;
    if (!(time >= THROW_SHORTEST)) time = THROW_SHORTEST;  // NaN too
    // Copied first, because the launch is written to the same body the start is read from.
    const VECTOR4 start = body->positionMetres;
    const VECTOR4 end = Metres(*target);
    BallBody_SetLaunchForTime(body, &start, &end, time);
    if (backspin) {
        VECTOR4 w;
        BallBody_SetBackspin(&w, &start, &end, kTurnASecond);
        // Angular momentum is inertia times turn rate, so the rate in rad/s cannot be stored as it
        // is.
        body->angularMomentum = V4Scale(w, body->inertia);
    }
    BallBody_Integrate(body, body, 0.0f, 0, 1);
    return time;
}

float Throw_BouncePassTo(BALL_BODY* body, const VECTOR4* target, float time)
{
    if (body == nullptr || target == nullptr) return time;
    if (!(time >= THROW_SHORTEST)) time = THROW_SHORTEST;
    const VECTOR4 start = body->positionMetres;
    const VECTOR4 end = Metres(*target);
    const float tf = Throw_GetFlightTime(&end, &start);
    for (int32_t k = 0; k < THROW_BOUNCE_CANDIDATES; ++k) {
        // The curve's value serves as the share of the way to the first candidate, and the others
        // step back toward the thrower: with 0.7 they lie at 0.7, 0.656 and so on down to 0.044.
        const float u = tf - static_cast<float>(k) * tf / static_cast<float>(THROW_BOUNCE_CANDIDATES);
        const VECTOR4 bounce{start.x + u * (end.x - start.x), 0.0f, start.z + u * (end.z - start.z), 1.0f};
        // Reset for each candidate, since the solver gets a pointer to it and may change it.
        float t = time;
        if (Pass_FloorBounceThrow(body, &t, 0, &start, &end, &bounce)) return t;
    }
    return Throw_LaunchInTime(body, target, time, 1);
}

// Halves the time range five times. For the latest time an accepted try raises the lower end and a
// refused one drops the upper; for the earliest it is the other way round. With a 2 s range and
// the latest wanted, 1.0 accepted leads to 1.5, and 1.5 refused to 1.25.
int32_t Bank_SearchTime(const VECTOR4* target, int32_t latest, BALL_BODY* body, float spin, float* timeOut)
{
    const VECTOR4 start = body->positionMetres;
    const VECTOR4 end = Metres(*target);
    const int32_t side = Game_GetOffenseDirection() < 0 ? -1 : 1;
    const float board = BoardPlaneM();
    const float dx = std::fabs(end.x - start.x);
    const float dz = std::fabs(board - start.z);
    // As the search has always bounded it: the board's z divided by the restitution, not the
    // distance past it; the longer bound leaves room for the higher arcs a bank needs.
    const float after = std::fabs(end.z - board / Shot_BackboardRestitution());
    float lo = 0.0f, hi = std::sqrt(dx * dx + (dz + after) * (dz + after)) / BANK_SEARCH_SPEED;
    float best = 0.0f;
    bool any = false;
    for (int32_t i = 0; i < BANK_SEARCH_HALVINGS; ++i) {
        const float mid = 0.5f * (lo + hi);
        alignas(16) BALL_BODY trial = *body;
        const bool ok = Shot_SolveBank(&trial, &start, &end, mid, spin, side) != 0;
        if (ok) {
            best = mid;
            any = true;
        }
        if (ok == (latest != 0))
            lo = mid;
        else
            hi = mid;
    }
    // All tries were refused: the body and timeOut keep what they had.
    if (!any) return 0;
    // The tries ran on copies, so the accepted time is solved once more on the real body.
    Shot_SolveBank(body, &start, &end, best, spin, side);
    *timeOut = best;
    return 1;
}

int32_t Bank_SearchWithSpin(BALL_BODY* body, const VECTOR4* target, float* timeOut, int32_t withSpin)
{
    const float m = withSpin ? SignedRate(body->spinRadians, body->velocityMetres) : 0.0f;
    return Bank_SearchTime(target, 1, body, m, timeOut);
}

// Works backwards: it first finds a bank from a floor point, then a bounce that leaves that point
// with the velocity the bank needs. Nine points are tried, from 0.25 down to 0.05 of the way to
// the board in steps of 0.025.
int32_t Bank_SearchShot(BALL_BODY* body, const VECTOR4* target, float* timeOut)
{
    const float r = BallRadiusM();
    const VECTOR4 from = body->positionMetres;
    // Raised by the radius, as the ball's centre is that high when it touches the floor.
    const VECTOR4 p0{from.x, r, from.z, 1.0f};
    const VECTOR4 end = Metres(*target);
    const float board = BoardPlaneM();
    const float along = end.z - p0.z;
    if (!(std::fabs(along) > 0.0f)) return 0;  // a target level with the ball crosses no board
    const float k = (board - p0.z) / along;
    const VECTOR4 b{p0.x + k * (end.x - p0.x), r, board, 1.0f};
    const float spin = kBankSpinShare * BANK_SEARCH_SPEED / r;
    const float step = (kBounceFrom - kBounceTo) / static_cast<float>(kBounceSteps);
    for (int32_t i = 0; i <= kBounceSteps; ++i) {
        const float s = kBounceFrom - static_cast<float>(i) * step;
        const VECTOR4 aim{p0.x + s * (b.x - p0.x), r, p0.z + s * (b.z - p0.z), 1.0f};
        alignas(16) BALL_BODY bank = *body;
        bank.positionMetres = aim;
        float t1 = 0.0f;
        if (!Bank_SearchTime(target, 1, &bank, spin, &t1)) continue;
        const VECTOR4 rebound = bank.velocityMetres;
        alignas(16) BALL_BODY bounce = *body;
        VECTOR4 spinAfter{};
        if (!Pass_BouncePassThrow(&bounce, &from, &aim, &rebound, &spinAfter)) continue;
        if (V3Cross(bounce.spinRadians, bounce.velocityMetres).y < 0.0f) continue;
        alignas(16) BALL_BODY check = bank;
        // The bank was searched with an assumed spin, so it is solved again with the spin the
        // bounce really leaves; a point that works only with the assumed one is passed over.
        if (!Shot_SolveBank(&check, &aim, &end, t1, SignedRate(spinAfter, rebound), Game_GetOffenseDirection() < 0 ? -1 : 1))
            continue;
        // The floor leg's time is its z distance over this speed, so zero must be refused; 1 m at
        // 5 m/s adds 0.2 s to the bank's time.
        if (!(std::fabs(bounce.velocityMetres.z) > 0.0f)) continue;
        *body = bounce;
        *timeOut = (aim.z - from.z) / bounce.velocityMetres.z + t1;
        return 1;
    }
    return 0;
}
