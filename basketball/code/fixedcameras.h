// The fixed-angle and rail broadcast cameras. A fixed-angle camera keeps the view direction its
// table gives (a pitch and a yaw from the court's cross axis towards the attacked basket) and pans
// by sliding the eye with the subject inside limits; it swings to the other end on a change of
// possession, straight or along an arc, and its two sliders retune the table while it runs. A
// rail camera lets the look-at follow the subject inside a box while the eye runs along a rail
// of three piecewise-linear functions of how far along the court the look-at is.
#pragma once

#include <cstdint>

#include "basketball/code/trackingcamera.h"
#include "core/vecmat.h"

// Lengths in metres, angles in degrees; curves over the court fractions.
struct FIXED_ANGLE_CAMERA_TUNING {
    float depthUpper[3];  // 0-2, over u
    float depthLower[3];  // 3-5
    float yawOffset[3];   // 6-8, over u
    float yawScale[3];    // 9-11, over v
    int32_t turnOffsets;  // 12: the lateral and depth offsets turn with the yaw offset
    float lateral[2];     // 13, 14
    float baseHeight;     // 15
    float ceiling;        // 16
    float lateralOffset;  // 17
    float addedHeight;    // 18
    float depthOffset;    // 19
    float extraDepth;     // 20
    float yaw;            // 21: 0 looks across the court, 90 along it
    float pitch;          // 22, downwards
    float fov;            // 23
    int32_t arc;          // 24: the swing runs along an arc
    float swing;          // 25
    int32_t follow;       // 26
    int32_t flip;         // 27
    int32_t keepHeight;   // 28
    int32_t direction;    // 29: the play direction while not following
    int32_t zero[2];
    BROADCAST_FRAMING_STATE framing[2];  // 32-55
    int32_t lastSliderB;  // 56 (-1: none yet)
    int32_t lastSliderA;  // 57
    float stepB[5];       // 58-62: onto words 18, 22, 19, 13, 14
    float stepA[8];       // 63-70: onto 23, 17, 19, each of 3-5, each of 0-2, 22, 13, 14
    int32_t zero71;
};
static_assert(sizeof(FIXED_ANGLE_CAMERA_TUNING) == 72 * 4);

struct RAIL_LIST {
    const float* pairs;  // (key, value) pairs, keys ascending from below 0 to above 1
    int32_t count;       // pairs
};

struct RAIL_CAMERA_TUNING {
    float lateralLow[3];   // 0-2, over v
    float lateralHigh[3];  // 3-5
    float depthLow[3];     // 6-8, over u
    float depthHigh[3];    // 9-11
    float fovAcross[3];    // 12-14
    float fovAlong[3];     // 15-17
    RAIL_LIST rails[2][3]; // 18-23 play direction -1, 24-29 +1: eye x, y, z
    float height[2];       // 30, 31
    float lateralShift;    // 32
    float depthShift[2];   // 33, 34: play direction -1, +1
    float fov43;           // 35
    float fov169;          // 36 (online games always)
    float swing;           // 37
    const BROADCAST_SPRING_RECORD* eyeSpring;     // 38 (null: (15, 7, 15, 7, 0.2))
    const BROADCAST_SPRING_RECORD* secondSpring;  // 39
    const BROADCAST_SPRING_RECORD* modes[4];      // 40-43: mode 0, mode 2, modes 1 and 3, mode 4
    int32_t unused[4];
    BROADCAST_FRAMING_STATE framing[2];  // 48-71
};
static_assert(sizeof(RAIL_CAMERA_TUNING) == 72 * 4);

struct FIXED_ANGLE_CAMERA {
    FIXED_ANGLE_CAMERA_TUNING start, target, current;
    BROADCAST_TABLE_GETTER getter;
    float elapsed;
    float duration;
    int32_t direction;
    int32_t previousDirection;
    float fraction;
    float remaining;
    float holdDirection, holdMode2, holdMode3;
    int32_t previousMode;
    VECTOR_SPRING lookAt, heightDepth, lateral, view;
    BROADCAST_EYE_HISTORY history;
    BROADCAST_FRAMING framing;
    VECTOR4 savedEye, savedDirection;
    int32_t savedHeading;
    int32_t side;
    VECTOR4 lastEye, lastDirection;
    float pitch;  // radians
    int32_t fov;  // ANGLE16
};

struct RAIL_CAMERA {
    RAIL_CAMERA_TUNING table;
    BROADCAST_TABLE_GETTER getter;
    BROADCAST_EYE_HISTORY history;
    BROADCAST_FRAMING framing;
    VECTOR4 savedEye, savedLookAt, lastEye, lastLookAt;
    VECTOR_SPRING lookAt, eye, spare;
    FLOAT_SPRING fovOffset;
    int32_t direction, previousDirection;
    float fraction, remaining;
    float holdDirection, holdMode2, holdMode3;
    int32_t follow, flip;
    int32_t previousMode;
    int32_t fov;  // ANGLE16
};

enum : int32_t { FIXED_ANGLE_CAMERA_POOL = 12, RAIL_CAMERA_POOL = 6 };

int32_t FixedAngleCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                                  const BROADCAST_CAMERA_SETTINGS* settings);
void FixedAngleCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void FixedAngleCamera_Release(void* instance);
void FixedAngleCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings);
void FixedAngleCamera_StepTuningBlend(FIXED_ANGLE_CAMERA* camera, float dt);
void FixedAngleCamera_Place(FIXED_ANGLE_CAMERA* camera, VECTOR4* eye, VECTOR4* lookAt, float dt);
// The fixed-angle numbers' getters (3, 4, 5, 6, 9, 11), null for others.
BROADCAST_TABLE_GETTER FixedAngleCamera_GetterOf(int32_t number);

int32_t RailCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                            const BROADCAST_CAMERA_SETTINGS* settings);
void RailCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void RailCamera_Release(void* instance);
void RailCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings);
void RailCamera_Place(RAIL_CAMERA* camera, VECTOR4* eye, VECTOR4* lookAt, float dt);
BROADCAST_TABLE_GETTER RailCamera_GetterOf(int32_t number);
// A rail's value at an along fraction (metres).
float RailCamera_Lookup(const RAIL_LIST* rail, float d);
