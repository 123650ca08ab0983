// The ball's rigid body: a thin spherical shell with mass, inertia, orientation and spin, held
// twice: in centimetres for the rest of the game and in metres where the physics integrates.
// The momenta are the integrated state; the metre velocity and spin are derived from them and
// the centimetre values from the metre values after every integration. Code outside the physics
// writes the centimetre position, velocity or spin and then calls a sync, never the metre values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct alignas(16) BALL_BODY {
    VECTOR4 position;        // cm, w 1
    VECTOR4 velocity;        // cm/s, w 0
    QUATERNION orientation;  // a copy for readers
    VECTOR4 spin;            // ANGLE16 units per second, whole values, w 0
    float mass;              // kg
    float invMass;
    float inertia;  // kg m^2
    float invInertia;
    QUATERNION integratorOrientation;
    VECTOR4 momentum;         // kg m/s, w 0
    VECTOR4 angularMomentum;  // kg m^2/s, w 0
    VECTOR4 positionMetres;   // w 1
    VECTOR4 velocityMetres;   // m/s, w 0
    VECTOR4 spinRadians;      // rad/s, w 0
};
static_assert(sizeof(BALL_BODY) == 176);
static_assert(alignof(BALL_BODY) == 16);
static_assert(offsetof(BALL_BODY, spin) == 48);
static_assert(offsetof(BALL_BODY, mass) == 64);
static_assert(offsetof(BALL_BODY, integratorOrientation) == 80);
static_assert(offsetof(BALL_BODY, momentum) == 96);
static_assert(offsetof(BALL_BODY, angularMomentum) == 112);
static_assert(offsetof(BALL_BODY, positionMetres) == 128);
static_assert(offsetof(BALL_BODY, velocityMetres) == 144);
static_assert(offsetof(BALL_BODY, spinRadians) == 160);

constexpr float BALL_MASS = 0.6237f;         // kg
constexpr float BALL_INV_MASS = 1.6033349f;  // 1/kg
constexpr float BALL_BASE_RADIUS = 11.811f;  // cm at scale 1
constexpr float BALL_GRAVITY_M = 9.7536f;    // m/s^2
constexpr float BALL_HALF_GRAVITY_M = 4.8768f;
constexpr float BALL_TWICE_GRAVITY_M = 19.5072f;
constexpr float BALL_INV_GRAVITY_M = 0.10252625f;
constexpr float BALL_ANGLE_TO_RADIANS = 0.0000958738f;  // 2 pi / 65536
constexpr float BALL_RADIANS_TO_DEGREES = 57.295776f;

// ---- Set-up ----
// Every ball of the list gets its body (the first ten the static ones, the rest one block of the
// game heap), resting at the court centre; the scale becomes 1. A refused block leaves the balls
// past the tenth without a body, frozen.
void Ball_InitBodies();
void Ball_FreeBodies();
// Stores the scale, rebuilds the basket geometry and writes the inertia into every body. A scale
// that is not a positive finite number is refused (the old one stays).
void Ball_SetScale(float scale);
float Ball_GetScale();  // the ball's radius everywhere is this x BALL_BASE_RADIUS

// ---- One body ----
void BallBody_InitMass(BALL_BODY* body);
// After outside code wrote the centimetre velocity or spin.
void BallBody_SyncFromCm(BALL_BODY* body);
// After outside code wrote the centimetre position (or the reader orientation).
void BallBody_SyncPositionFromCm(BALL_BODY* body);
// dst = src advanced by dt seconds (dst may be src). dt = 0 only derives the velocity, spin and
// centimetre values from the momenta. With noSpin the momenta, spin and orientation are not
// written back: one ballistic jump over a whole interval.
void BallBody_Integrate(BALL_BODY* dst, const BALL_BODY* src, float dt, int32_t noSpin, int32_t gravity);
void BallBody_IntegrateGravity(BALL_BODY* dst, const BALL_BODY* src, float dt, int32_t noSpin);
// The metre velocity (and momentum) that carries the ball from start to end (m) in t seconds.
void BallBody_SetLaunchForTime(BALL_BODY* body, const VECTOR4* start, const VECTOR4* end, float t);
// Centimetre point after t seconds of free flight, no contacts.
VECTOR4 BallBody_BallisticPositionAt(const BALL_BODY* body, float t);
float Ball_RiseSpeed(float h);  // m/s upward that rises h metres
// Times (s) at which the centre is at height h (m). One root: both get it; two: the smaller
// first. None: first = the apex time, result 0.
int32_t BallBody_TimesAtHeight(const BALL_BODY* body, float h, float* outFirst, float* outSecond);
// The earliest positive time at height h (m); 0 when there is none.
int32_t BallBody_NextTimeAtHeight(const BALL_BODY* body, float h, float* out);
// The backspin (rad/s) of a ball thrown from start toward end: the rate about the horizontal
// axis across the throw.
void BallBody_SetBackspin(VECTOR4* spinOut, const VECTOR4* start, const VECTOR4* end, float rate);
// Stores three ANGLE16 rates per second (rounded to whole units), their radians and the angular
// momentum.
void BallBody_SetSpinAngle16(BALL_BODY* body, const VECTOR4* spin);
