// Stand-ins: what the camera stages ask of the broadcast camera choice: the broadcast position
// table, the actor point queries (answered from the live actors), the per-frame caches of the
// position choice, and the camera director.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct CAMERA_FOCUS;

// ---- Broadcast positions ----

enum : int32_t { CAMERA_POSITION_COUNT = 34 };

// What a position's availability and placement rules receive: where the subject is, how it
// moves and the actor it follows.
struct CAMERA_POSITION_SUBJECT {
    VECTOR4 point;
    VECTOR4 velocity;
    COURT_ACTOR* actor;
};

struct CAMERA_POSITION_PRESET;
typedef int32_t (*CAMERA_POSITION_RULE)(const CAMERA_POSITION_SUBJECT* subject);
typedef int32_t (*CAMERA_POSITION_PLACEMENT)(VECTOR4* out, const CAMERA_POSITION_PRESET* preset,
                                             const CAMERA_POSITION_SUBJECT* subject);
typedef void (*CAMERA_POSITION_MOVER)(VECTOR4* position, const CAMERA_FOCUS* focus, float dt);

// One named broadcast camera position, 84 words.
struct CAMERA_POSITION_PRESET {
    int32_t number;
    uint32_t nameText;
    uint32_t secondText;
    int32_t kind;  // 1 to 6
    VECTOR4 defaultPoint;
    VECTOR4 boxMin;
    VECTOR4 boxMax;
    int32_t enabledByDefault;
    CAMERA_POSITION_RULE availability;
    CAMERA_POSITION_PLACEMENT placement;
    CAMERA_POSITION_MOVER perFrame;  // the reserved word: no row moves its camera
    float required[4][8];   // boxes: minimum x, y, z, w, maximum x, y, z, w; minimum w 0 ends the list
    float exclusion[4][8];
};
static_assert(sizeof(void*) != 4 || sizeof(CAMERA_POSITION_PRESET) == 84 * 4);
static_assert(offsetof(CAMERA_POSITION_PRESET, defaultPoint) == 16);

// The row of a position: the preset a test set for "CameraPosition_GetPreset#<number>", else a
// neutral row (default point at the court's centre, an unbounded box, kind 1, no rules); null
// outside 0 to 33.
const CAMERA_POSITION_PRESET* CameraPosition_GetPreset(int32_t number);

// ---- Actor points (kinds 0, 1, 2: head, chest and root), read live ----

// The actor's position (w 1); zero without a motion record.
void Actor_GetPoint(const COURT_ACTOR* actor, int32_t kind, VECTOR4* out);
void Actor_GetVelocity(const COURT_ACTOR* actor, VECTOR4* out);
// The local direction turned by the actor's facing, normalised.
void Actor_TransformPoint(const COURT_ACTOR* actor, int32_t kind, const VECTOR4* local, VECTOR4* out);
ANGLE16 Actor_GetHeading(const COURT_ACTOR* actor);
float Actor_GetScale(const COURT_ACTOR* actor);

// ---- The basketball layer's play direction and the position choice's caches ----

void CameraPositionChoice_Invalidate();
void CameraPositionChoice_ResetScratch();
void ActorPoints_ClearReplayCache();

// ---- The camera director ----

void CameraDirector_Init();
void CameraDirector_Update(float dt);
// Its state cleared and its shot timers stopped.
void CameraDirector_Clear();
void CameraDirector_PushShot(int32_t id);
void CameraDirector_RemoveShot(int32_t id);

// ---- Replay cameras ----

struct CAMERA_VIEW;
// The view of replay camera n (the set answer, else null).
CAMERA_VIEW* ReplayCamera_GetView(int32_t index);
