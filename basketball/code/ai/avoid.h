// Steering round obstacles: an actor walking or running to a point asks, each frame, whether
// something stands in his way within a short look-ahead, and gets back a corrected heading (and
// sometimes a speed factor). Other actors are passed on the side their place and motion
// suggest, two players standing close together are gone round, the arena's volumes are walked
// round on the side where less of them lies across the path, and a cylinder is aimed past at its
// tangent.
#pragma once

#include <cstdint>

#include "basketball/code/ai/volume.h"
#include "core/maths.h"

struct COURT_ACTOR;

// Obstacle kinds: 0-6 volume elements of that type, 7 a cylinder, 8 an actor holding a ball,
// 9 one without inside the court, 10 one without outside it.
enum : int32_t {
    AVOID_KIND_CYLINDER = 7,
    AVOID_KIND_HOLDER = 8,
    AVOID_KIND_ON_COURT = 9,
    AVOID_KIND_OFF_COURT = 10,
    AVOID_KINDS = 11,
};
constexpr float AVOID_ARRIVED = 6.096f;  // cm: a target this near is never steered for

struct AVOID_QUERY {
    COURT_ACTOR* mover;
    uint32_t mask;       // bit n: obstacles of kind n; its low half is the volume sweep's element mask
    uint32_t exclusion;  // bit n: the player of slot n is an obstacle
    VECTOR4 position;    // y 0
    VECTOR4 plannedVelocity;
    VECTOR4 target;
    VECTOR4 toTarget;  // y 0
    float plannedSpeed;  // cm/s
    float radius;        // the mover's contact radius
    float distance;      // to the target
    ANGLE16 heading;     // to the target
};

struct AVOID_HIT {
    int32_t found;
    float time;      // s to the obstacle
    float distance;  // to the obstacle's place then
    int32_t kind;
    COURT_ACTOR* actor;
    VOLUME_HIT volume;  // kinds 1-7
};

struct AVOID_RESULT {
    ANGLE16 heading;
    float speedFactor;
    float time;  // s to the obstacle; below 0.01 the caller stops
};

// 1 with a steered heading in the result, 0 when no steering applies (arrived, nothing in the
// way, or an obstacle of kind 0).
int32_t Avoid_Steer(COURT_ACTOR* mover, const VECTOR4* target, uint32_t mask, float speedFactor, AVOID_RESULT* result);
// Avoid_Steer for a caller that has the mover's floor distance and angle to the target as
// AI_GetDistActorToPoint and AI_GetAngleActorToPoint give them, with nothing moved since: the same
// answer without working them out again. Test builds work them out and stop on a difference
// (Avoid_SetTableCheck turns that off with the copy's check).
int32_t Avoid_SteerKnowing(COURT_ACTOR* mover, const VECTOR4* target, float distance, ANGLE16 heading, uint32_t mask, float speedFactor,
                           AVOID_RESULT* result);

// Between these the walks share one copy of what they read of the actors, taken again after any
// marked write (Actor_NotePlaceWritten); they nest. Test builds compare the copy with the actors at
// every walk and stop on a difference; Avoid_SetTableCheck turns that off (the benchmarks), and
// the check of a distance and angle handed to Avoid_SteerKnowing with it.
void Avoid_BeginBatch();
void Avoid_EndBatch();
void Avoid_SetTableCheck(bool on);

int32_t Avoid_ObstacleKindOf(const COURT_ACTOR* actor);
void Avoid_FindActorObstacle(const AVOID_QUERY* query, AVOID_HIT* hit);
void Avoid_FindVolumeObstacle(AVOID_HIT* hit, const AVOID_QUERY* query);
// Seconds until the mover's clearance meets the obstacle (0 when already within it), -1 when it
// lies more than a right angle off the heading; *distanceOut: the obstacle's distance then.
float Avoid_TimeToActor(const COURT_ACTOR* obstacle, float* distanceOut, const AVOID_QUERY* query);
int32_t Avoid_SteerAroundActor(const AVOID_HIT* hit, const AVOID_QUERY* query, AVOID_RESULT* result);
int32_t Avoid_SteerPlayerAroundActor(const AVOID_QUERY* query, const AVOID_HIT* hit, AVOID_RESULT* result);
int32_t Avoid_SteerAroundVolume(const AVOID_HIT* hit, const AVOID_QUERY* query, AVOID_RESULT* result);
int32_t Avoid_SteerAroundCylinder(const AVOID_HIT* hit, const AVOID_QUERY* query, AVOID_RESULT* result);
// The point's signed amounts beyond the court's lines (0 inside); 1 when either is not 0.
int32_t Avoid_CourtOvershoot(VECTOR4* out, const VECTOR4* point);
