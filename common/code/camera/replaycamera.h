// Replay cameras: three free cinematic rigs, each with a view of its own, that action replays and
// the broadcast camera manager look through instead of the stacked gameplay slots. A rig follows
// a target point, places its eye by one of eight eye modes, smooths both with springs, can hold
// the subject in a framing window, zooms, rolls, sways, jitters and can be steered by a stick.
// The rigs are laid out on screen by a view layout and started from shot records.
#pragma once

#include <cstdint>

#include "common/code/content/spring.h"
#include "core/maths.h"
#include "gfx/view.h"

struct REPLAY_CAMERA;

constexpr int32_t REPLAY_CAMERA_COUNT = 3;
constexpr int32_t REPLAY_CAMERA_PRESET_COUNT = 26;
constexpr int32_t REPLAY_VIEW_LAYOUT_COUNT = 8;
// In a three-value command: leave this value as it is.
constexpr int32_t REPLAY_CAMERA_KEEP = 0x7FFF;

enum : int32_t {
    REPLAY_EYE_FIXED = 0,
    REPLAY_EYE_FIXED_HEIGHT = 1,  // fixed eye, the lens value a frame height
    REPLAY_EYE_OFFSET = 2,
    REPLAY_EYE_ORBIT = 3,
    REPLAY_EYE_SECOND_POINT = 4,
    REPLAY_EYE_TRANSITION = 5,
    REPLAY_EYE_FIXED_2 = 6,
    REPLAY_EYE_FREE = 7,  // neither target nor eye is computed
    REPLAY_EYE_MODES = 8,
};

// Target stiffness and damping, eye stiffness and damping, target lead in seconds.
struct REPLAY_SPRING_PARAMS {
    float targetStiffness;
    float targetDamping;
    float eyeStiffness;
    float eyeDamping;
    float lead;
};

typedef void (*REPLAY_CAMERA_HOOK)(REPLAY_CAMERA* camera);
typedef ANGLE16 (*REPLAY_HEADING_PROVIDER)(int32_t index);

struct REPLAY_CAMERA_SHOT {
    int32_t eyeMode;
    int32_t keepEye;  // the camera's eye vector survives the shot start
    const REPLAY_SPRING_PARAMS* springs;
    VECTOR4 targetOffset;
    float lensValue;  // mm; a frame height (cm) in eye mode 1, a view angle in eye mode 5
    VECTOR4 eyeVector;  // a point (w 1) in eye modes 0, 1 and 6, an offset from the target (w 0) in 2 and 3
    REPLAY_CAMERA_HOOK setup;
    REPLAY_CAMERA_HOOK perFrame;
};

struct REPLAY_SWAY {
    int32_t enabled;
    float period;
    float repeat;
    float clock;
    float startAngle;  // degrees
    int32_t pattern;
    float amplitude;
    float xScale, yScale;
};

struct REPLAY_ROLL {
    int32_t enabled;
    int32_t mode;  // 0 and 1 ramp from start to end, 2 and 3 hold the end; 1 and 3 add noise
    float start, end;  // degrees
    float amplitude;
    float remaining, duration;
};

struct REPLAY_BUMP {
    int32_t request;
    float scale, velocityFactor, limit, base, gain;
};

struct REPLAY_STICK {
    int32_t enableX, enableY;
    int32_t choice;  // 0 axes 0 and 1, 1 axes 2 and 3
    int32_t slot;
    float maxAngle;  // ANGLE16 units
    float ax, ay;
    float stepX, stepY;
    float gain;
};

struct REPLAY_DOF_RACK {
    float duration, remaining, previous, blend, rate;
    int32_t direction;
    int32_t active;
};

struct REPLAY_CAMERA {
    CAMERA_VIEW view;
    // Rig.
    VECTOR4 eye, target;  // smoothed
    float xFactor;
    float shiftX, shiftY;
    int32_t pitch, yaw;
    float radius;
    ANGLE_SPRING orbitSpring;
    int32_t orbitTargetYaw;
    int32_t yawTracking, reseedOrbit;
    VECTOR_SPRING targetSpring, eyeSpring, followSpring;
    // One-frame flags and the eye clamp.
    int32_t snap, lensSnap, eyeClamp;
    // Lens.
    float focalValue, shotFocal, minimumFocal, approachRate, lensScale;
    // Boxes.
    VECTOR4 targetFloor, targetBoxMin, targetBoxMax, eyeBoxMin, eyeBoxMax;
    int32_t yawSpeed, pitchSpeed;
    // Blend and zoom transition.
    VECTOR4 savedEye, savedSide, savedUp, savedForward;
    float blendDuration, blendRemaining;
    float zoomStartAngle, zoomDuration, zoomRemaining;
    int32_t angleZoom, zoomWaitsForBlend;
    REPLAY_HEADING_PROVIDER heading;
    // Shot.
    REPLAY_CAMERA_SHOT shot;
    REPLAY_SPRING_PARAMS ownSprings;  // the private copy the lead setters write
    float savedLead;                  // hundredths, kept by the framing start
    // Effects.
    REPLAY_SWAY sway;
    REPLAY_ROLL roll;
    float jitterRemaining, jitterAmount;
    REPLAY_BUMP bump;
    REPLAY_STICK stick;
    int32_t framing;
    float framingHLow, framingHHigh, framingVHigh, framingVLow;
    REPLAY_DOF_RACK rack;
    int32_t dofSwitch;
    // Results of the last update; the unsmoothed target and eye, kept by eye mode 7.
    VECTOR4 side, up, forward;
    VECTOR4 goalTarget, goalEye;
    float focusDistance;
};

struct REPLAY_VIEW_ENTRY {
    float hScale, vScale, y, x, width, height, lensScale;
    float guides[19];  // debug drawing; the last is the border flag
};

struct REPLAY_VIEW_LAYOUT {
    int32_t type;
    int32_t twoView;
    int32_t viewCount;
    REPLAY_VIEW_ENTRY entries[3];
};

// ---- The system ----
void ReplayCameras_Init();
void ReplayCameras_Disable();
int32_t ReplayCameras_IsEnabled();
int32_t ReplayCameras_GetLayoutType();
int32_t ReplayCameras_GetViewCount();
// Any number outside 0 to 7 gives the single full-screen view.
void ReplayCameras_SetLayout(int32_t type);
const REPLAY_VIEW_LAYOUT* ReplayCameras_GetLayout();
void ReplayCameras_EndSplitLayout();
void ReplayCameras_DrawGuides();
void ReplayCameras_DrawLayoutBorders(int32_t index);

// ---- One camera ----
// Null for an index outside 0 to 2.
REPLAY_CAMERA* ReplayCamera_Get(int32_t index);
CAMERA_VIEW* ReplayCamera_GetView(int32_t index);
void ReplayCamera_StartShot(int32_t index, const REPLAY_CAMERA_SHOT* shot, int32_t sign);
void ReplayCamera_Update(int32_t index, CAMERA_VIEW* view, float dt, const VECTOR4* subject, const VECTOR4* velocity,
                         const VECTOR4* second, const VECTOR4* up, int32_t sign);
void ReplayCamera_UpdateWithPoints(int32_t index, CAMERA_VIEW* view, float dt, const VECTOR4* subject,
                                   const VECTOR4* eyePoint, const VECTOR4* transitionPoint, const VECTOR4* velocity,
                                   const VECTOR4* second, const VECTOR4* up, int32_t sign);

// Accessors.
const VECTOR4* ReplayCamera_GetEye(int32_t index);
const VECTOR4* ReplayCamera_GetTarget(int32_t index);
ANGLE16 ReplayCamera_GetHeading(int32_t index);
int32_t ReplayCamera_GetPitch(int32_t index);
float ReplayCamera_GetDistance(int32_t index);
float ReplayCamera_GetFocalLength(int32_t index);
int32_t ReplayCamera_GetEyeMode(int32_t camera);
int32_t ReplayCamera_GetSnap(int32_t index);

// One-frame requests and effects.
void ReplayCamera_Snap(int32_t camera);
void ReplayCamera_SnapLens(int32_t camera);
void ReplayCamera_SetAimJitter(int32_t camera, float seconds, float amount);
void ReplayCamera_SetDepthOfField(int32_t camera, int32_t on);
void ReplayCamera_StartRack(int32_t camera, int32_t direction, float duration, float blend, float rate);
void ReplayCamera_SetTargetFloorY(int32_t camera, float y);
void ReplayCamera_SetYawSpeed(int32_t camera, int32_t speed);
void ReplayCamera_ScaleEyeZ(int32_t camera, float factor);
// Stick control: the axes read, the input slot, the stick (0 axes 0 and 1, 1 axes 2 and 3), the
// gain and the largest turn in ANGLE16 units.
void ReplayCamera_SetStick(int32_t camera, int32_t enableX, int32_t enableY, int32_t slot, int32_t choice, float gain,
                           float maxAngle);

// ---- Director commands (16-bit values, the camera index an unsigned byte; arguments in the
// order of the script's stream) ----
// Blend and zoom-transition times below 0.001 s run 0.001 s.
void ReplayCamera_StartBlend(float seconds, uint32_t camera);
void ReplayCamera_StartZoomTransition(float seconds, uint32_t camera);
void ReplayCamera_SetZoomRate(float rate, uint32_t camera);
void ReplayCamera_SetEyeOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera);
void ReplayCamera_MoveTargetOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera);
void ReplayCamera_MoveEyeOffset(uint32_t x, uint32_t y, uint32_t z, uint32_t camera);
void ReplayCamera_SetFrameShiftY(uint32_t percent, uint32_t camera);
void ReplayCamera_SetFrameHeight(uint32_t height, uint32_t camera);
void ReplayCamera_SetLead(uint32_t hundredths, uint32_t camera);
void ReplayCamera_SetTargetSpring(float stiffness, float damping, uint32_t camera);
void ReplayCamera_SetEyeClamp(uint32_t flag, uint32_t camera);
void ReplayCamera_SetAngleZoom(uint32_t flag, uint32_t camera);
void ReplayCamera_StopFraming(uint32_t camera, uint32_t restoreLead);
// Limits as fractions of the half frame: horizontal low and high, vertical high and low.
void ReplayCamera_StartFraming(uint32_t camera, float a, float b, float c, float d, uint32_t zeroLead);
