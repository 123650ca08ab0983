// The broadcast cameras with one instance each, shared by both camera users: the player camera
// (behind the user's player, on the far side from what it looks at, with speed and turn-rate
// limits), the coach's-eye and coach-side cameras (from the coach, or beside him, towards the
// ball) and the backcourt camera (from behind the inbounder or the rearmost attacker towards the
// player-lock player).
#pragma once

#include <cstdint>

#include "basketball/code/broadcastcameras.h"
#include "basketball/code/trackingcamera.h"
#include "core/vecmat.h"

struct COURT_ACTOR;

struct PLAYER_CAMERA_TUNING {
    BROADCAST_FRAMING_STATE framing[2];  // not used by this camera
    int32_t lastSliderB;                 // -1: none yet
    int32_t lastSliderA;
    float fovStep;       // degrees per step of slider A
    float unused[3];
    float fov;           // degrees
    float level;         // 1 to 10 after clamping: height, distance and pitch; slider B steps it
    int32_t follow;
    int32_t flip;
    int32_t reserved[2];
};
static_assert(sizeof(PLAYER_CAMERA_TUNING) == 36 * 4);

// How the player camera may move: turn rate in ANGLE16 units a second, follow rate a second,
// speed (cm/s), the largest change of velocity in one frame (more against the motion), the
// distance it slows down within, and the followers' stiffness and damping.
struct PLAYER_CAMERA_MOTION {
    int32_t maxTurnRate;
    float followRate;
    float maxSpeed;
    float maxChange;
    float maxChangeAgainst;
    float slowDown;
    float heading[2];  // and the orbit angle
    float pitch[2];
    float height[2];
    float distance[2];
};

struct PLAYER_CAMERA {
    COURT_ACTOR* followed;
    VECTOR4 p0;  // the subject's smoothed ground point
    VECTOR4 p1;  // the camera's ground point
    VECTOR4 p1Velocity;
    VECTOR4 target;
    int32_t heading, headingRate;
    int32_t pitch, pitchRate;
    int32_t orbit, orbitRate;
    float height, heightRate;
    float distance, distanceRate;
    int32_t outputHeading;
    int32_t fov;
    PLAYER_CAMERA_TUNING current;
    PLAYER_CAMERA_TUNING start;
    float elapsed;
    float duration;
};

struct FIXED_SUBJECT_CAMERA {
    VECTOR_SPRING lookAt;
};

int32_t PlayerCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings);
void PlayerCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void PlayerCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings);
const PLAYER_CAMERA_MOTION* PlayerCamera_GetMotion();
// The run's player-camera table (the settings change it in place).
PLAYER_CAMERA_TUNING* PlayerCamera_GetTable();
// At a level (clamped to 1..10): the eye's height, how far beyond the camera's ground point the
// eye stands as seen from the look-at target, and the pitch in degrees.
void PlayerCamera_LevelGeometry(float level, int32_t defence, float* height, float* beyond, float* pitchDegrees);

int32_t CoachEyeCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings);
int32_t CoachSideCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings);
int32_t BackcourtBroadcastCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings);
void CoachEyeCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void CoachSideCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void BackcourtBroadcastCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
// The coach cameras 17 and 31 film: the first head coach in an even period, the second in an odd.
COURT_ACTOR* CoachCameras_GetCoach();

void Follower_StepValue(float* value, float* rate, float stiffness, float damping, float target, float dt, int32_t snap);
void Follower_StepAngle(int32_t target, float stiffness, float damping, int32_t* angle, int32_t* rate, int32_t maxRate,
                        float dt, int32_t snap);
void Math_RotateAboutX(VECTOR4* out, const VECTOR4* in, int32_t angle);
