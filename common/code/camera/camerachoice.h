// Broadcast camera position choice: for a director shot that asks to film its subject from the
// best place, each of the 34 broadcast positions is prepared in a scratch slot as the driven slot
// would become standing there, measured (distance, elevation, how far the subject turns away, how
// widely the focus subjects spread, whether people hide the subject) and one is picked. The
// prepared cameras are cached for the frame. Also the actor point queries of the camera, read at
// the playback time of the replay being shown or live.
#pragma once

#include <cstdint>

#include "common/code/camera/camera.h"
#include "core/maths.h"

enum : int32_t {
    CAMERA_POSITION_SETS = 5,
    CAMERA_REPLAY_ACTORS = 86,
    CAMERA_ACTOR_POINT_KINDS = 3,
    CAMERA_CHOICE_SPREAD_LIMIT = 1820,  // 10 degrees
};

struct CAMERA_CHOICE_RECORD {
    int32_t valid;
    CAMERA_FOCUS focus;
    CAMERA_POSITION position;
    CAMERA_LENS lens;
    int32_t obstructed;
};

struct CAMERA_CHOICE_SETTINGS {
    int32_t allowed[CAMERA_POSITION_COUNT];
    float weight[CAMERA_POSITION_COUNT];
    int32_t obstructionTest;
    float minDistance;
    float maxDistance;
    float maxBearing;  // degrees
    ANGLE16 maxElevation;
};

void CameraPositionChoice_Prepare(int32_t position, CAMERA_SLOT* slot);
int32_t CameraPositionChoice_IsAcceptable(int32_t position, CAMERA_SLOT* slot);
// Sets 0 to 4 (others choose nothing and give 0).
int32_t CameraPositionChoice_Best(int32_t set, CAMERA_SLOT* slot);
int32_t CameraPositionChoice_Nearest(CAMERA_SLOT* slot);
// On the slot the current director channel drives; positions outside 0 to 33 are ignored.
void CameraPositionChoice_Use(int32_t position);
// A set outside 0 to 4 changes nothing.
void CameraPositionChoice_UseBest(int32_t set);
void CameraPositionChoice_UseNearest();
// Outside the director: the live slot looks at the ball from the best position, holding a frame
// width of 400 cm.
void CameraPositionChoice_FilmBallFromBest();

void CameraPositionChoice_SetDefaults();
void CameraPositionChoice_Allow(int32_t position, float weight);
void CameraPositionChoice_Forbid(int32_t position);
void CameraPositionChoice_ForbidAll();
void CameraPositionChoice_SetObstructionTest(int32_t off);
void CameraPositionChoice_SetMinDistance(float cm);
void CameraPositionChoice_SetMaxDistance(float cm);
void CameraPositionChoice_SetMaxBearing(float degrees);
void CameraPositionChoice_SetMaxElevation(float degrees);
int32_t CameraPositionChoice_IsAllowed(int32_t position);
void CameraPositionChoice_SetAllowedFlag(int32_t position, int32_t flag);
void CameraPositionChoice_SetWeight(int32_t position, float weight);
const CAMERA_CHOICE_SETTINGS* CameraPositionChoice_GetSettings();
int32_t CameraPositionChoice_InSet(int32_t set, int32_t position);

void CameraPositionChoice_Invalidate();
void CameraPositionChoice_ResetScratch();
const CAMERA_CHOICE_RECORD* CameraPositionChoice_GetRecord(int32_t position);
int32_t CameraPositionChoice_IsObstructed(int32_t position);
ANGLE16 CameraPositionChoice_GetSpread(int32_t position);
// How far the focus subject's heading turns from the prepared eye (degrees, 0 without a subject)
// and how high the eye looks down on the focus.
float CameraPositionChoice_GetBearing(int32_t position);
ANGLE16 CameraPositionChoice_GetElevation(int32_t position);

// The people of the scene hide the focus subject from the eye: more than threshold of the four
// test points around its head are covered by someone standing between.
int32_t Camera_IsSubjectObscured(const CAMERA_FOCUS* focus, const VECTOR4* eye, int32_t threshold);

// ---- Actor points (kinds 0, 1, 2: head, chest and root) ----

void Actor_GetPoint(const COURT_ACTOR* actor, int32_t kind, VECTOR4* out);
void Actor_GetVelocity(const COURT_ACTOR* actor, VECTOR4* out);
// The local direction in the point's axes, normalised.
void Actor_TransformPoint(const COURT_ACTOR* actor, int32_t kind, const VECTOR4* local, VECTOR4* out);
ANGLE16 Actor_GetHeading(const COURT_ACTOR* actor);
float Actor_GetScale(const COURT_ACTOR* actor);
void ActorPoints_ClearReplayCache();
