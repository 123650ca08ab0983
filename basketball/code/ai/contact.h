// Player contact and separation: once a frame, after the actors have moved, bodies that overlap
// are pushed apart (faster movers more, anchored ones not at all), players are kept inside the
// court and the keep-in box, everyone is slid along the arena's volumes, and an eight-frame ring
// records who touched whom. Actors playing a move together are chained and never pushed apart.
// The flying ball is swept here against the players' body spheres.
#pragma once

#include <cstdint>

#include "common/code/animation/control.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct MATRIX4;

enum : int32_t {
    CONTACT_RING_FRAMES = 8,
    CONTACT_POOL_SIZE = 86,
    CONTACT_CHAIN_MAX = 4,
    CONTACT_SPHERES = 25,  // the built-in body set
    CONTACT_BALL_TOUCH_PAUSE = 8,
    CONTACT_PLAYER_SLOTS = 10,  // the players' pool slots 0-9 are bits 0-9 of the ring
    CONTACT_SLOT_BITS = 60,     // the other actors follow by their records, up to bit 59
};
constexpr uint64_t CONTACT_MARK_BOX = 1ull << 60;
constexpr uint64_t CONTACT_MARK_COURT = 1ull << 61;
constexpr uint64_t CONTACT_MARK_VOLUME = 1ull << 63;
constexpr uint64_t CONTACT_ANY_PLAYER = 0x3FF;
constexpr float CONTACT_TELEPORT_STEP = 60.96f;
// The floor the keep-in box covers unless someone sets his own: the arena's walls.
constexpr float CONTACT_FLOOR_HALF_X = 871.728f;
constexpr float CONTACT_FLOOR_HALF_Z = 1645.92f;

// Gameplay hooks.
void Contact_InitAll();
void Contact_UpdateAll(float dt);
void Contact_ShutdownAll();
// The touch passes take the actors who touch once and keep each one's row of near takers while
// nobody's place or radius changes; test builds check the takes against the actors and each kept
// row against the pairs' first test at every use and stop on a difference, Contact_SetNearRowCheck
// turns that off (the benchmarks).
void Contact_SetNearRowCheck(bool on);

// Radius and record.
float Contact_GetRadiusForActor(const COURT_ACTOR* actor);
void Contact_UpdateRadius(COURT_ACTOR* actor);
// Flags 0x4D, the built-in spheres, no chain, callbacks, pauses or history; the radius, the
// volume mask and the priority of the actor's kind stay.
void Contact_ResetRecord(CONTACT_RECORD* record);
void Contact_ResetActor(COURT_ACTOR* actor);
void Contact_PauseBallTouch(CONTACT_RECORD* record);
void Contact_PauseVolumes(CONTACT_RECORD* record, float seconds);
CONTACT_RECORD* Contact_GetRecord(int32_t index);  // the pool's records, null past the bound ones

// Body spheres.
const BODY_SPHERE_SET* Contact_GetDefaultSpheres();
// Null puts the built-in set back.
void Contact_SetSphereSet(COURT_ACTOR* actor, const BODY_SPHERE_SET* set);
void Contact_ResetSphereSet(COURT_ACTOR* actor);
// The 25 built-in spheres into the caller's buffer (room for CONTACT_SPHERES), for a move to change.
void Contact_CopyDefaultSpheres(BODY_SPHERE_SET* set, BODY_SPHERE* buffer);
void Contact_SavePrevCentres(CONTACT_RECORD* record);
// The actor's template spheres posed on his bones, the previous centres kept first.
void Contact_PoseActorSpheres(COURT_ACTOR* actor);

// Keep-in box (x and z used).
void Contact_SetKeepInBox(float xmin, float xmax, float zmin, float zmax);
void Contact_ResetKeepInBox();
void Contact_GetKeepInBox(VECTOR4* min, VECTOR4* max);

// Chains: two to four actors linked in a ring.
void Contact_LinkPair(COURT_ACTOR* a, COURT_ACTOR* b);
void Contact_LinkThree(COURT_ACTOR* a, COURT_ACTOR* b, COURT_ACTOR* c);
void Contact_LinkGroup(COURT_ACTOR* const* actors, int32_t count);
void Contact_ClearChain(COURT_ACTOR* actor);
int32_t Contact_IsChained(const COURT_ACTOR* a, const COURT_ACTOR* b);

// History over the eight ring slots.
int32_t Contact_CountRecentFrames(const COURT_ACTOR* actor, uint64_t mask);
int32_t Contact_HasRecentPlayerContact(const COURT_ACTOR* actor, int32_t threshold);
int32_t Contact_CountBoxFrames(const COURT_ACTOR* actor);
int32_t Contact_CountCourtPushFrames(const COURT_ACTOR* actor);
int32_t Contact_CountFramesWith(const COURT_ACTOR* actor, const COURT_ACTOR* other);
// The actor's bit in the others' rings: a player's pool slot; after the ten player slots, each
// other actor that touches anyone at the set-up, in the order the pools made them, while bits last;
// 0 when it has none.
uint64_t Contact_GetSlotBit(const COURT_ACTOR* actor);
COURT_ACTOR* Contact_FindMostContactedPlayer(const COURT_ACTOR* actor);
COURT_ACTOR* Contact_FindMostContactedTeammate(const COURT_ACTOR* actor);
// The opponent in the strongest two-player contact with the actor (most ring frames), or null.
COURT_ACTOR* Contact_FindMainOpponent(const COURT_ACTOR* actor);
// The contact level between two actors: the ring frames they touched in (above 0 while in contact).
int32_t Contact_GetLevel(const COURT_ACTOR* actor, const COURT_ACTOR* other);
// The opponent linked with the actor in a contact chain (a post-up, a drive's bump, a strip), or
// null: team play's contact pair, which the box-out gives its defender to hold.
COURT_ACTOR* Team_GetContactPairPartner(const COURT_ACTOR* actor);
int32_t Contact_HadPlayerContactNow(const COURT_ACTOR* actor);

// The length of a touch's whole push: both actors' pushes together.
float Contact_GetImpulse(const VECTOR4* selfPush, const VECTOR4* otherPush);

// Positions.
VECTOR4* Contact_GetContactPosition(const COURT_ACTOR* actor, VECTOR4* out);
void Actor_SetPositionXZ(COURT_ACTOR* actor, float x, float z);
// The motion position, a ground anchor of the player's main clip, the move state's steering
// points and the pose.
void Actor_TranslateXZ(COURT_ACTOR* actor, float dx, float dz);
// The cached bone matrices (the root among them) and the posed body spheres with their bounds.
void Actor_ShiftPose(COURT_ACTOR* actor, float dx, float dz);

// ---- The ball against the bodies ----

struct BALL_SPHERE_HIT {
    VECTOR4 contactCentre;
    VECTOR4 contactNormal;
    VECTOR4 deflectionNormal;
    VECTOR4 sphereVelocity;
    VECTOR4 sphereCentre;
    float fraction;  // of the step, scaled by the caller's step value; +inf before any hit
    float contactDistance;
    int32_t sphereIndex;
    int32_t boneId;
    uint32_t boneBit;
    int32_t reserved[3];
};
static_assert(sizeof(BALL_SPHERE_HIT) == 28 * 4);

constexpr float CONTACT_BALL_RADIUS = 11.811f;  // times the ball's scale
constexpr float CONTACT_SPHERE_SPEED_CAP = 914.4f;

int32_t Contact_IsBallSweepPhase(const BALL_RECORD* ball);
// The step from previous to new (of step value t) against every player's spheres: the fraction
// (0 to t) at which the ball was taken or deflected, t when nothing happened.
float Contact_SweepBall(BALL_RECORD* ball, const VECTOR4* newPosition, float t, const VECTOR4* previousPosition);
// The bone bit of the nearest sphere the ball enters, 0 when none; the hit filled.
uint32_t Contact_SweepBallVsActor(const CONTACT_RECORD* record, BALL_SPHERE_HIT* hit, const VECTOR4* previous,
                                  const VECTOR4* next, float ballRadius, float t);
// The ball from S to E against a sphere at C: 1 on a hit, with the hit's fraction (0 to t),
// centre, normal and contact distance filled.
int32_t Sphere_SweepSphere(const VECTOR4* start, const VECTOR4* end, const VECTOR4* centre, float sphereRadius,
                           float ballRadius, float t, BALL_SPHERE_HIT* hit);
// A posed sphere's velocity over the last frame, at most CONTACT_SPHERE_SPEED_CAP long.
VECTOR4 Sphere_GetVelocity(const CONTACT_RECORD* record, int32_t sphereIndex);
int32_t Contact_DefaultCatch(COURT_ACTOR* player, BALL_RECORD* ball, const VECTOR4* newPosition,
                             const VECTOR4* previousPosition, BALL_SPHERE_HIT* hit);
void Contact_SetCatchCallback(CONTACT_RECORD* record, uint32_t boneMask);
void Contact_DeflectBall(BALL_RECORD* ball, COURT_ACTOR* player, const VECTOR4* newPosition,
                         const VECTOR4* previousPosition, const BALL_SPHERE_HIT* hit);
void Contact_SetPassFilter(COURT_ACTOR* receiver, const VECTOR4* target, float flightTime, int32_t boneRule,
                           int32_t receiverOnly, int32_t distanceRule);
int32_t Contact_MayTouchPass(COURT_ACTOR* player, uint32_t boneBits);
