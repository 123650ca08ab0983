// Position stages: where the camera stands. The position computes the eye in one of four modes
// (fixed, following the target, the gameplay behaviour, a broadcast position) through up to four
// constraints and owns the camera's up vector; the animator moves the eye with scripted channels;
// the blend cross-fades from the previous position set-up to a new one.
#pragma once

#include <cstdint>

#include "common/code/camera/camerapipeline.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/camera/cameraplacement.h"
#include "core/maths.h"

class CAMERA_FOCUS;

enum : int32_t {
    CAMERA_POSITION_FIXED = 0,
    CAMERA_POSITION_FOLLOW = 1,
    CAMERA_POSITION_GAMEPLAY = 2,
    CAMERA_POSITION_BROADCAST = 3,
    CAMERA_POSITION_CONSTRAINTS = 4,
};

struct CAMERA_FOLLOW {
    alignas(16) VECTOR4 offset;  // from the target, centimetres
    alignas(16) VECTOR4 point;   // the latest result (w 1)
    float rate;                  // the target motion is added times this
    int32_t rotate;              // the offset turns with the heading of the focus subject's actor
};

// Where a broadcast position puts the camera: a row of the position table, placed within its box.
struct CAMERA_BROADCAST_RECORD {
    int32_t index;
    const CAMERA_POSITION_PRESET* row;
    alignas(16) VECTOR4 position;
    alignas(16) VECTOR4 up;
};

class CAMERA_POSITION : public CAMERA_PIPELINE_STAGE {
public:
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t mode;
    CAMERA_FOLLOW follow;
    CAMERA_BROADCAST_RECORD broadcast;
    CAMERA_GAMEPLAY behaviour;
    alignas(16) VECTOR4 eye;
    alignas(16) VECTOR4 up;
    CAMERA_MODIFIER constraints[CAMERA_POSITION_CONSTRAINTS];
};

// Channel 0 moves the eye at a world velocity; 1 orbits (yaw degrees/s, radius cm/s, height cm/s);
// 2 to 7 dolly in and out, truck left and right and pedestal up and down at the speed in vector.x.
struct POSITION_ANIMATOR_CHANNEL {
    int32_t active;
    alignas(16) VECTOR4 vector;
    float time;
    float duration;  // the largest float after clearing
};

enum : int32_t { CAMERA_POSITION_ANIMATOR_CHANNELS = 8 };

class CAMERA_POSITION_ANIMATOR : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override { Begin(); }
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    int32_t currentChannel;
    alignas(16) VECTOR4 accumulated;
    POSITION_ANIMATOR_CHANNEL channels[CAMERA_POSITION_ANIMATOR_CHANNELS];
    float minimumDistance;  // a move closer to the target than this is refused
};

class CAMERA_POSITION_BLEND : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override { Begin(); }
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    alignas(16) VECTOR4 previousEye;
    CAMERA_POSITION sourcePosition;
    CAMERA_POSITION_ANIMATOR sourceAnimator;
    int32_t curve;
    float elapsed;
    float duration;
};

// ---- The position ----

// Stores a mode 0 to 3 (others are ignored) and clears the constraints; with a slot, a follow
// keeps the eye where it is, and the slot's depth of field and handheld preset follow the mode.
void CameraPosition_SetMode(CAMERA_POSITION* position, int32_t mode, CAMERA_SLOT* slot);
void CameraPosition_SetFixed(CAMERA_POSITION* position, const VECTOR4* point, CAMERA_SLOT* slot);
void CameraPosition_SetFollow(CAMERA_POSITION* position, const VECTOR4* offset, CAMERA_SLOT* slot);
void CameraPosition_SetGameplay(CAMERA_POSITION* position, int32_t cameraType, CAMERA_SLOT* slot);
// Positions 0 to 33; others are ignored.
void CameraPosition_SetBroadcast(CAMERA_POSITION* position, int32_t index, CAMERA_SLOT* slot);
// The first free constraint sets the output component from a curve a, (b - a) / 2, b over the
// ramp of component A; all four taken: nothing.
void CameraPosition_AddConstraint(CAMERA_POSITION* position, int32_t componentA, float lowA, float highA,
                                  int32_t outputComponent, float a, float b);
void CameraPosition_ClearConstraints(CAMERA_POSITION* position);
// The point of the current mode: the eye, the follow offset or the broadcast position (held in
// its box); nothing in the gameplay mode.
void CameraPosition_SetPoint(CAMERA_POSITION* position, const VECTOR4* point);
// The point first turned by the heading of the actor the slot's focus subject 0 follows.
void CameraPosition_SetPointBySubject(CAMERA_POSITION* position, const VECTOR4* point, CAMERA_SLOT* slot);

// ---- Broadcast positions ----

void BroadcastRecord_Set(CAMERA_BROADCAST_RECORD* record, int32_t index, const CAMERA_FOCUS* focus);
void BroadcastRecord_SetPosition(CAMERA_BROADCAST_RECORD* record, const VECTOR4* point);
// Moves and holds the position in its box; the up vector tilts towards the court's horizontal
// axis on the camera's side as the view looks down past 85 degrees.
void BroadcastRecord_Update(CAMERA_BROADCAST_RECORD* record, const CAMERA_FOCUS* focus, float dt);
// The subject a focus stage gives a position's rules.
void CameraPosition_SubjectOf(const CAMERA_FOCUS* focus, CAMERA_POSITION_SUBJECT* out);
int32_t CameraPosition_IsEnabledByDefault(int32_t number);
// The availability rule of the position, then its required and exclusion boxes; a null subject
// passes the boxes.
int32_t CameraPosition_IsAvailable(int32_t number, const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_GetKind(int32_t number);
uint32_t CameraPosition_GetNameText(int32_t number);
uint32_t CameraPosition_GetSecondText(int32_t number);

// ---- Animator and blend ----

void CameraPositionAnimator_StartVelocity(CAMERA_POSITION_ANIMATOR* animator, float x, float y, float z);
void CameraPositionAnimator_StartOrbit(CAMERA_POSITION_ANIMATOR* animator, float yawSpeed, float radiusSpeed,
                                       float heightSpeed);
// The current channel (chosen with Select, 0 to 7), whose vector, time, duration and active flag
// the director writes.
void CameraPositionAnimator_SelectChannel(CAMERA_POSITION_ANIMATOR* animator, int32_t channel);
POSITION_ANIMATOR_CHANNEL* CameraPositionAnimator_GetChannel(CAMERA_POSITION_ANIMATOR* animator);
// Nothing while the blend runs; else the slot's position and animator become the source of the
// blend and the caller sets up the slot's position for the new shot.
void CameraPositionBlend_Start(CAMERA_POSITION_BLEND* blend, CAMERA_SLOT* slot, int32_t curve, float duration);
