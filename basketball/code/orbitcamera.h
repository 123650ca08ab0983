// The pad-driven orbit camera: the user turns and zooms a camera around a target point, moves the
// target and, when it comes to rest near one of the caller's candidate points (a replay's players
// and ball), locks it onto that point. Limits, speeds and buttons come from two records the
// caller chooses (null: the built-in defaults). The caller reads the smoothed eye and target after
// each update. A small marker model can be drawn on the floor under the target.
#pragma once

#include <cstdint>

#include "core/maths.h"

enum : int32_t {
    ORBIT_MODE_NONE = 0,  // a cleared camera: its mode never changes
    ORBIT_MODE_FREE = 1,
    ORBIT_MODE_MOVING = 2,
    ORBIT_MODE_LOCKED = 3,
};

struct ORBIT_CAMERA_CONFIG {
    float easingRate;  // per second
    float minDistance;
    float maxDistance;
    float zoomRate;  // fraction of the distance per second
    int32_t minPitch;
    int32_t maxPitch;
    int32_t pitchSpeed;  // angle units per second at full stick
    int32_t yawSpeed;
    float moveSpeed;  // cm per second
    float panFactor;
    float lockRadius;  // horizontal
    float targetXMax, targetXMin;
    float targetYMax;
    float freeHeight;  // the target's y when a locked target is moved away
    float targetYMin;
    float targetZMax, targetZMin;
    float eyeXMax, eyeXMin;
    float eyeHeightMax, eyeHeightMin;
    float eyeZMax, eyeZMin;
    float wideningHeight;
    float xWidening;  // per cm of eye height above the widening height
    float zWidening;
    float moveDistanceFactor;
    float turnDistanceFactor;
};
static_assert(sizeof(ORBIT_CAMERA_CONFIG) == 29 * 4);

struct ORBIT_CAMERA_CONTROLS {
    float deadZone;  // stick radius
    uint32_t zoomIn;
    uint32_t zoomOut;
    int32_t stickX;  // analogue value indices
    int32_t stickY;
    uint32_t moveXForward, moveXBackward;
    uint32_t moveZForward, moveZBackward;
    uint32_t raise, lower;
    uint32_t pan;  // while held the stick moves the target (0: none)
};
static_assert(sizeof(ORBIT_CAMERA_CONTROLS) == 12 * 4);

struct ORBIT_CAMERA {
    VECTOR4 target;
    VECTOR4 eye;
    VECTOR4 smoothedTarget;
    VECTOR4 smoothedEye;
    VECTOR4 lastLockPoint;
    int32_t mode;
    int32_t lockIndex;
    float distance;
    int32_t yaw;    // ANGLE16
    int32_t pitch;  // ANGLE16, positive above the target
    int32_t snapNext;
    uint32_t releasedButtons;  // buttons seen up at least once since the start
    const ORBIT_CAMERA_CONFIG* config;
    const ORBIT_CAMERA_CONTROLS* controls;
    int32_t inputBlocked;
};

const ORBIT_CAMERA_CONFIG* OrbitCamera_GetDefaultConfig();
const ORBIT_CAMERA_CONTROLS* OrbitCamera_GetDefaultControls();

void OrbitCamera_Clear(ORBIT_CAMERA* camera);
// lockIndex -1: unlocked. Null records select the defaults.
void OrbitCamera_Start(ORBIT_CAMERA* camera, int32_t lockIndex, float distance, int32_t yaw, int32_t pitch,
                       const ORBIT_CAMERA_CONFIG* config, const ORBIT_CAMERA_CONTROLS* controls);
// One frame of the input slot's pad (and keyboard and mouse) over the candidate points.
void OrbitCamera_Update(ORBIT_CAMERA* camera, int32_t slot, float dt, const VECTOR4* points, int32_t count);
void OrbitCamera_DrawMarker(const ORBIT_CAMERA* camera);
