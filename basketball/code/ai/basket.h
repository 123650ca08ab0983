// The two baskets as the ball meets them: a glass board, a ring, the ring's support (a tilted
// plate and two bars back to the board) and a net. The flight step tests the basket on the side
// given (+1 or -1 along z); the sweeps mirror the path so the basket lies at positive z, and hand
// contacts back on the ball's own side. Lengths in cm unless marked.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;

enum : uint32_t {
    BOARD_FLAG_TOUCHED = 0x1,
    BOARD_FLAG_TOP = 0x2,
    BOARD_FLAG_SIDE = 0x4,
    BOARD_FLAG_BACK = 0x10,
    BOARD_FLAG_BEHIND = 0x20,  // out of play
    RIM_FLAG_THROUGH = 0x1,
    RIM_FLAG_TOUCHED = 0x2,
};

constexpr float BASKET_RING_Z = 1272.54f;
constexpr float BASKET_RING_Y = 304.16498f;  // the tube's centre circle: its top lies at 304.8
constexpr float BASKET_RING_RADIUS = 23.495f;
constexpr float BOARD_HALF_WIDTH = 91.44f;
constexpr float BOARD_BOTTOM = 284.48f;
constexpr float BOARD_TOP = 391.16f;
constexpr float BOARD_FRONT_Z = 1310.64f;
constexpr float BOARD_BACK_Z = 1315.72f;

// Swept primitives, all grown by the ball's radius.
struct BASKET_FACE {
    VECTOR4 centre;
    VECTOR4 normal;
    VECTOR4 u;
    VECTOR4 v;
    float halfU;
    float halfV;
    uint32_t flags;
};
struct BASKET_CYLINDER {
    VECTOR4 centre;
    VECTOR4 axis;
    float radius;
    float halfLength;
    uint32_t flags;
};
struct BASKET_SPHERE {
    VECTOR4 centre;
    float radius;
    uint32_t flags;
};
struct BASKET_RING {
    VECTOR4 centre;
    float major;
    float tube;
};

// From the ball scale (Ball_SetScale calls it).
void Basket_BuildGeometry();
int32_t Ball_NearBoard(const VECTOR4* point);
int32_t Ball_NearRim(const VECTOR4* point);

// The earliest hit of the centre's path (segment p0 + s D, 0 <= s <= 1): 1 with the contact, the
// normal and s.
int32_t Sweep_Face(const VECTOR4* p0, const VECTOR4* d, const BASKET_FACE* face, VECTOR4* contactOut, VECTOR4* normalOut,
                   float* sOut);
int32_t Sweep_Cylinder(const BASKET_CYLINDER* cylinder, VECTOR4* contactOut, VECTOR4* normalOut, float* sOut,
                       const VECTOR4* p0, const VECTOR4* d);
int32_t Sweep_Sphere(const BASKET_SPHERE* sphere, VECTOR4* contactOut, VECTOR4* normalOut, float* sOut, const VECTOR4* p0,
                     const VECTOR4* d);
// The normal is left unnormalised.
int32_t Sweep_Torus(const VECTOR4* d, const VECTOR4* p0, const BASKET_RING* ring, VECTOR4* contactOut, VECTOR4* normalOut,
                    float* sOut);
// The sweeps of a step against the board's 26 primitives (flags of every primitive hit or-ed) and
// against the ring, plate and bars; time = s x dt.
int32_t Ball_SweepBoard(uint32_t* flagsOut, VECTOR4* contactOut, VECTOR4* normalOut, float* timeOut, float* fractionOut,
                        float dt, const BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side);
int32_t Ball_SweepRim(const BALL_BODY* oldBody, const BALL_BODY* newBody, VECTOR4* contactOut, VECTOR4* normalOut,
                      float* timeOut, float* fractionOut, float dt, int32_t side);

// Board flags; the step shrinks to the contact.
uint32_t Ball_BoardContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side);
// Rim flags; the step shrinks to the contact.
uint32_t Ball_RimContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side);
void Ball_PushOutOfBoard(BALL_BODY* body);
void Ball_PushOutOfRim(BALL_BODY* body);
int32_t Ball_InsideRimTube(const VECTOR4* point);
// Metre positions: the step went down through the ring plane inside the ring.
int32_t Ball_PassedThroughHoop(const VECTOR4* newMetres, const VECTOR4* oldMetres);
// The net's step of a ball dropping through it (state 9); rim flags.
uint32_t Ball_NetStep(BALL_BODY* newBody, const BALL_BODY* oldBody, float* step);

int32_t Ball_IsOverBasket(const VECTOR4* basketPoint, const VECTOR4* ballPoint);
// For the referees' goaltending and basket interference calls.
int32_t Ball_IsInInterferenceZone(const BALL_RECORD* ball);
