// Every contact of the ball is one impulse model: a normal impulse with restitution and a
// minimum rebound speed, a friction impulse that tries to stop the contact point sliding (turning
// sliding into spin) and a brake on the spin about the normal. Surfaces differ by their material
// and minimum rebound speed. Here: the model, the materials, the floor, rolling and the players.
// Metre units unless a name says cm.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct COURT_ACTOR;

struct BALL_MATERIAL {
    float restitution;
    float friction;      // coefficient
    float spinFriction;  // a fraction of the ball radius
    float invRestitution;
};
static_assert(sizeof(BALL_MATERIAL) == 16);

extern const BALL_MATERIAL BallMaterial_Floor;
extern const BALL_MATERIAL BallMaterial_Backboard;
extern const BALL_MATERIAL BallMaterial_Rim;
extern const BALL_MATERIAL BallMaterial_Player;

constexpr float BALL_MIN_REBOUND_BACKBOARD = 0.091f;  // m/s
constexpr float BALL_MIN_REBOUND_RIM = 0.015f;
constexpr float BALL_MIN_REBOUND_PLAYER = 0.05f;
constexpr uint16_t BALL_PLAYER_VOLUME_MASK = 254;
extern const VECTOR4 BALL_FLOOR_NORMAL;

// The response on newBody to a contact at `fraction` of the step from oldBody, dtImpact seconds
// into it: newBody is flown there, put on the contact point and given the impulses. A contact
// already separating only moves the ball to the contact point.
void BallContact_Resolve(const BALL_BODY* oldBody, BALL_BODY* newBody, float dtImpact, float fraction, float minRebound,
                         const VECTOR4* normal, const BALL_MATERIAL* material);
// Friction and the spin brake for a normal impulse, on the body's momenta.
void BallContact_Friction(const VECTOR4* normal, BALL_BODY* body, float normalImpulse, const BALL_MATERIAL* material);
// The impulse that stops the tangential velocity of the contact point at arm from the centre.
void BallContact_StickingImpulse(const VECTOR4* spin, const VECTOR4* arm, const VECTOR4* normal, VECTOR4* out, float invI,
                                 float invM, const VECTOR4* velocity);
// When level lies between from and to (inclusive, either order): out = the fraction of the way,
// the step shrinks by it, result 1.
int32_t Ball_CrossTime(float* step, float* out, float from, float to, float level);
int32_t Ball_FloorContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody);
// One rolling step on the floor; 1 when the ball has stopped.
int32_t Ball_RollStep(BALL_BODY* newBody, const BALL_BODY* oldBody, float* step);
int32_t Ball_PlayerContact(float* step, COURT_ACTOR** actorOut, BALL_BODY* newBody, const BALL_BODY* oldBody);
struct BALL_RECORD;
struct BALL_SPHERE_HIT;
// The ball bounces off a player's body sphere that the step from the previous to the new
// position met: the positions are those of the step's two bodies, the new one takes the bounce.
void Ball_Bounce(BALL_RECORD* ball, const VECTOR4* newPosition, const VECTOR4* previousPosition,
                 const BALL_SPHERE_HIT* hit);

// 3x3 matrices, nine floats row by row.
void Mat3_MulVec(const float* m, VECTOR4* out, const VECTOR4* v);
int32_t Mat3_Invert(const float* m, float* out);  // 0 when singular (out unusable)
// -(invM I + invI (|arm|^2 I - arm arm^T)): the contact point's velocity change per impulse, negated.
void Mat3_ContactMatrix(float* out, const VECTOR4* arm, float invI, float invM);
// invM I + invI arm arm^T; returns -1 / (invM (invM + invI |arm|^2)).
float Mat3_SphereStickMatrix(float* out, const VECTOR4* arm, float invI, float invM);
