// The tuning records of the gameplay framing behaviours, one layout per behaviour row, and the
// sub-steps the rows share. Records are tables of the code, one per camera type and display
// aspect; a row's Init fills the defaults of entries left at 0.
#pragma once

#include <cstdint>

#include "common/code/camera/cameragameplay.h"

// Row 3: the eye offset and target reshaped by modifiers, with zoom and height steps.
struct GAMEPLAY_ROW3_TUNING {
    int32_t available;
    float eye[4];
    float focal;
    int32_t sideMode;  // 2 or 4
    CAMERA_TUNING_MODIFIER modifiers[32];
    float heightRange;
    float zoomRange;
    float leadScale;
    float halfCourtZoom;
    float targetSpring[2];
    float leadTime;
    float eyeSpring[2];
    float focalSpring[2];
};

// Row 1: the eye by distance, yaw and pitch around the target.
struct GAMEPLAY_ROW1_TUNING {
    float xRange[2], yRange[2], zRange[2];
    float targetX[3], targetY[3], targetZ[3];
    float distanceMin[3], distanceMax[3];  // at the lowest and the highest zoom step
    float yawOffset[3];
    float yawScale[3];
    float pitchMin[3], pitchMax[3];  // degrees, at the lowest and the highest height step
    float closeDistance, closePitch;
    float focal;
    float zLead[3];
    float blendTime;
    float subModes[CAMERA_SUBMODE_COUNT][3];  // stiffness, damping, lead time
};

struct GAMEPLAY_ROW5_TUNING {
    float focal;
    float zOffsetScale;
    float targetSpring[2];
    float leadTime;
    float arenaEye[3];  // the arena's broadcast camera at the positive end
};

struct GAMEPLAY_ROW7_TUNING {
    float xRange[2], yRange[2], zRange[2];
    float targetX[3], targetY[3], targetYBySpan[3], targetZ[3];
    float spanRange[2];
    float eyeX[3], eyeY[3], eyeZ[3];
    float focalByX[3], focalByZ[3], focalBySpan[3];
    float xCentre[3], zCentre[3];
    float zPush[3], zPushBySpan[3];
    float eyeSpring[2];
    float leadTime;
    float targetSpring[2];
    float focalSpring[2];
};

struct GAMEPLAY_ROW0_TUNING {
    float words[64];
};

struct GAMEPLAY_ROW2_TUNING {
    float words[62];
};

struct GAMEPLAY_ROW4_TUNING {
    float words[82];
    int32_t situations[9][9];
    CAMERA_MODIFIER modifiers[8];
    float focal;
    GAMEPLAY_ROW1_TUNING orbit;  // framing while nobody is locked
};

struct GAMEPLAY_ROW6_TUNING {
    float words[3];  // focal length, target spring stiffness and damping
};

void GameplayBehaviour3_ApplyLead(CAMERA_GAMEPLAY_BASE* behaviour, const VECTOR4* velocity, VECTOR4* point,
                                  int32_t applyModifiers);
int32_t GameplayBehaviour1_XSign(const CAMERA_GAMEPLAY_BASE* behaviour);
int32_t GameplayBehaviour1_ZSign(const CAMERA_GAMEPLAY_BASE* behaviour);
// The cubic through the curve that the zoom (height) step picks between its two forms.
float GameplayBehaviour1_Distance(const CAMERA_GAMEPLAY_BASE* behaviour, float fraction);
float GameplayBehaviour1_Pitch(const CAMERA_GAMEPLAY_BASE* behaviour, float fraction);
// Row 4's situation switch: new situations at once, situation 2 only after half a second.
void GameplayBehaviour4_Classify(CAMERA_GAMEPLAY_BASE* behaviour, int32_t situation, float dt);
int32_t GameplayBehaviour4_GetSituation();

// Row 0 to 7; null outside.
const CAMERA_BEHAVIOUR_ROW* GameplayBehaviour_GetRow(int32_t row);
// The type's tuning record for a 4:3 (widescreen 0) or 16:9 display.
void* GameplayTuning_Get(int32_t type, int32_t widescreen);
// Fills the kit gameplay camera's row slots with the court's rows and tuning.
void GameplayBehaviour_InstallRows();
