// Broadcast camera positions: the 34 named places around the court and in the stands a broadcast
// shot films from, whether each may be used for the current subject and where exactly in its box
// the camera stands (moved again when a player blocks the view).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
class CAMERA_FOCUS;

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

// The row of a position; null outside 0 to 33. The rows placed on an arena's named point keep
// that point once found.
const CAMERA_POSITION_PRESET* CameraPosition_GetPreset(int32_t number);
// "HOME_UNDER_BASKET" ...; null outside.
const char16_t* CameraPosition_GetName(int32_t number);
// The table back to its program start (the named points forgotten).
void CameraPosition_ResetTable();

// Availability rules.
int32_t CameraPosition_ArenaOnly(const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_ArenaAndStill(const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_StreetCourtOnly(const CAMERA_POSITION_SUBJECT* subject);

// Placement rules: the result is the last line-of-sight answer (0 when the view is clear), or for
// the named point 1 when the arena supplied it.
int32_t CameraPosition_PlaceRandomHeight(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_PlaceInBox(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_PlaceBaseline(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_PlaceUnderBasket(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject);
int32_t CameraPosition_PlaceNamedPoint(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject);

// Every actor of the scene not hidden: its top point (kind 0) or its base point (any other kind)
// and its heading, up to capacity. The
// points are read once and kept until CameraSubject_ForgetActorPoints (every camera update).
int32_t CameraSubject_CollectActorPoints(int32_t kind, VECTOR4* points, ANGLE16* headings, int32_t capacity);
void CameraSubject_ForgetActorPoints();
// Someone standing close to the camera in its line to the subject.
int32_t CameraPosition_IsBlockedNearCamera(const VECTOR4* cameraPoint, const VECTOR4* subjectPoint);
