// Actor motion: one motion record per actor (position now and a frame ago, facing, velocity, the
// root-motion block, the limb contact slots and the smoothed velocity and acceleration rings),
// set up at game start, kept current every frame, and the placement and velocity queries.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct MOTION_RECORD;

enum : int32_t { MOTION_RECORD_CAPACITY = 86 };

void Motion_InitAll();
void Motion_ShutdownAll();
// Records first, first + 1, ... to the actors of the actor list in list order; returns the index
// after the last given. Actors past the capacity get none.
int32_t Motion_InitRecords(int32_t first);
MOTION_RECORD* Motion_GetRecord(int32_t index);  // null past the capacity
void Motion_SavePrevious();
// Sets the record's placed flag for this frame: the one way it is set.
void Motion_MarkPlaced(MOTION_RECORD* motion);
void Motion_SavePreviousIfPlaced();
void Motion_UpdateVelocityFilters();
// The ring step of one record; a frame time that is not above 0 (or not finite) pushes nothing.
void Motion_UpdateVelocityFilter(MOTION_RECORD* motion, float dt);
void Motion_UpdateActors(float dt);
// Test builds take the steps the pass leaves out for an actor who stands quiet all the same and stop
// when they would have written anything; Motion_SetQuietCheck turns that off (the benchmarks).
void Motion_SetQuietCheck(bool on);
void Motion_PoseActor(COURT_ACTOR* actor);
struct ANM_POSE;
// The actor's world and model joints from a pose of its own (a replay's) on a root matrix, leaving
// its motion and animation alone.
void Motion_PoseActorFrom(COURT_ACTOR* actor, const MATRIX4* root, const ANM_POSE* pose);
// A stamp of the actor's world joints: the same nonzero stamp later means nothing has written them
// since; 0 when that cannot be told (no motion record, or the buffer lent to a keeper).
uint64_t Motion_GetJointStamp(const COURT_ACTOR* actor);
struct BODY_SPHERE_SET;
// Each template sphere on its bone's matrix, the radius times the scale (spheres on a bone
// past boneCount are left out); bounds {min x, min z, max x, max z} of centre -+ radius.
void Motion_PoseSpheres(const BODY_SPHERE_SET* templ, const MATRIX4* bones, int32_t boneCount, float scale,
                        BODY_SPHERE_SET* posed, float* bounds);
void Motion_PlaceActor(COURT_ACTOR* actor, int32_t resetFlag, float x, float z);
// Each component held to [-200, 200] cm.
void Motion_NudgeActor(COURT_ACTOR* actor, float dx, float dz);
float Motion_GetVelocity(VECTOR4* out, const COURT_ACTOR* actor);
float Motion_GetSmoothedVelocity(VECTOR4* out, const COURT_ACTOR* actor);
ANGLE16 Motion_GetVelocityHeading(const COURT_ACTOR* actor);
float Motion_GetSpeed(const COURT_ACTOR* actor);
// The part of the smoothed velocity across the actor's facing (cm/s), positive toward the side
// a quarter turn on from it (heading 16384 from heading 0): which way he drifts as he goes.
float Motion_GetLateralDrift(const COURT_ACTOR* actor);
// position + smoothed velocity x min(t, 1).
VECTOR4* Motion_PredictPosition(VECTOR4* out, const COURT_ACTOR* actor, float t);
VECTOR4* Motion_PredictFloorPosition(VECTOR4* out, const COURT_ACTOR* actor, float t);
int32_t Motion_IsQuaternionSane(const QUATERNION* q);
float Motion_GetStride(COURT_ACTOR* actor);

struct PROP_RECORD;
// Every prop of the pool with a carrier follows its carrier's clip root; its render transform.
void Prop_UpdateCarried(float dt);
void Prop_UpdateTransform(PROP_RECORD* prop);
// The prop rides with the actor from the next carried-props pass on (null: it stays where it lies).
void Prop_AttachTo(PROP_RECORD* prop, COURT_ACTOR* actor);
// The prop pool of a game: one prop (a mop) for each mop the gameplay made, every one lying at the
// court's origin with no carrier; the list is in pool order. Emptied at the gameplay's end.
constexpr int32_t PROP_POOL_MAX = 2;
int32_t Prop_CreatePool(int32_t count);  // held to 0..PROP_POOL_MAX
void Prop_ClearPool();
PROP_RECORD* Prop_GetPool();
