// The tracking broadcast cameras: most of the broadcast numbers. The eye keeps a side offset and
// height while its distance along the court follows the subject within limits, the camera swings
// with the play direction, eases between the subject modes and widens to a half-court framing
// while a set play develops in the front court. The cameras differ only in their 64-word tuning.
// The subject choice, the framing transition and the eye history are shared with the other
// families; the team-fit camera is a tracking camera that widens to keep a team in the picture.
#pragma once

#include <cstdint>

#include "basketball/code/broadcastcameras.h"
#include "common/code/content/spring.h"
#include "core/maths.h"

// Stiffness, damping, a second pair and a lead in seconds.
struct BROADCAST_SPRING_RECORD {
    float stiffness;
    float damping;
    float stiffness2;
    float damping2;
    float lead;
};

// One framing state: the half-court framing's fixed eye offset (metres), view direction (a
// fourth word of -1 aims at the tracking look-at), transition time and fields of view.
struct BROADCAST_FRAMING_STATE {
    float offset[3];
    int32_t unused;
    float direction[4];
    float time;
    float fov43;
    float fov169;
    float reserved;
};
static_assert(sizeof(BROADCAST_FRAMING_STATE) == 48);

// Curves are (a, b, c) triples over a court fraction; lengths in metres.
struct TRACKING_CAMERA_TUNING {
    float lateralA[3];   // look-at x limits over the across fraction
    float lateralB[3];
    float depthLow[3];   // play-frame look-at depth limits over the along fraction
    float depthHigh[3];
    float fovAcross[3];  // field-of-view offset (degrees) over the across fraction
    float fovAlong[3];
    float eyeLateral;
    float eyeHeight;
    float eyeDepth[2];   // clamp of the eye's depth
    float lookAtHeight[2];
    float lookAtLateralShift;
    float lookAtDepthShift[2];  // play direction -1, +1
    float fov43;
    float fov169;
    float swingTime;  // 0 cuts
    const BROADCAST_SPRING_RECORD* eyeSpring;     // null: (15, 7, 15, 7, 0.2)
    const BROADCAST_SPRING_RECORD* secondSpring;  // null: (15, 7, 15, 7, 0.1)
    const BROADCAST_SPRING_RECORD* modes[4];      // mode 0, mode 2, modes 1 and 3, mode 4
    int32_t reserved36;
    int32_t offsetFlag;  // the look-at offset these three switch on is always zero
    float offsetA;
    float offsetB;
    BROADCAST_FRAMING_STATE framing[2];  // 0 tracking, 1 half court
};
static_assert(sizeof(TRACKING_CAMERA_TUNING) == 64 * 4);

typedef const void* (*BROADCAST_TABLE_GETTER)(const BROADCAST_CAMERA_SETTINGS* settings);

// Four eye points with their time steps.
struct BROADCAST_EYE_HISTORY {
    VECTOR4 points[4];
    float steps[4];
    int32_t count;
};

struct BROADCAST_FRAMING {
    int32_t state;
    int32_t previous;
    int32_t direction;
    float total;
    float remaining;
    float previousFov;
    int32_t active;
    VECTOR4 savedLookAt;
    VECTOR4 savedDirection;
    float savedFov;
    VECTOR4 lastLookAt;
    VECTOR4 lastDirection;
    float lastFov;
    const BROADCAST_FRAMING_STATE* states;  // two
};

struct TRACKING_CAMERA {
    TRACKING_CAMERA_TUNING table;
    BROADCAST_TABLE_GETTER getter;
    int32_t reload;
    int32_t follow;
    int32_t flip;
    int32_t direction;
    int32_t previousDirection;
    float fraction;
    float remaining;
    float holdMode2;
    float holdMode3;
    float holdDirection;
    int32_t previousMode;
    VECTOR_SPRING lookAt;
    VECTOR_SPRING eye;
    VECTOR_SPRING eye2;
    FLOAT_SPRING fovOffset;
    BROADCAST_EYE_HISTORY history;
    BROADCAST_FRAMING framing;
    VECTOR4 savedEye;
    VECTOR4 savedLookAt;
    VECTOR4 lastEye;
    VECTOR4 lastLookAt;
    int32_t fov;  // ANGLE16
};

// The team-fit camera: a tracking camera that, after a change of possession, weighs in the
// attacking team's fit (0 to 1 each, moving towards their targets with the swing).
struct TEAM_FIT_CAMERA {
    TRACKING_CAMERA tracking;
    float homeWeight;
    float awayWeight;
    float homeTarget;
    float awayTarget;
};

enum : int32_t { TRACKING_CAMERA_POOL = 58 };

// Court fractions: across of a world x, along of a z, each within [0, 1].
float BroadcastCameras_AcrossFraction(float x);
float BroadcastCameras_AlongFraction(float z);
// A triple at t: t <= 0.5 runs a to b, else b to c.
float BroadcastCameras_Curve(const float* abc, float t);
// The subject the broadcast cameras look at: mode 0 a player, 1 the forced or user subject, 2 a
// passed ball, 3 any other ball; point and velocity validated.
int32_t BroadcastCameras_ChooseSubject(VECTOR4* point, VECTOR4* velocity, int32_t fov);
int32_t BroadcastCameras_HalfCourtWanted(BROADCAST_FRAMING* framing);
void BroadcastCameras_ApplyFraming(VECTOR4* eye, VECTOR4* lookAt, float* fovDegrees, float dt, int32_t direction,
                                   int32_t force, int32_t flip, BROADCAST_FRAMING* framing);
void BroadcastCameras_PushHistory(BROADCAST_EYE_HISTORY* history, const VECTOR4* point, float dt);
VECTOR4 BroadcastCameras_HistoryVelocity(const BROADCAST_EYE_HISTORY* history);
// The framing record cleared and pointed at a table's two states.
void BroadcastCameras_InitFraming(BROADCAST_FRAMING* framing, const BROADCAST_FRAMING_STATE* states, float fov);

int32_t TrackingCamera_Register(BROADCAST_CAMERA* descriptor, BROADCAST_TABLE_GETTER getter,
                                const BROADCAST_CAMERA_SETTINGS* settings);
void TrackingCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
void TrackingCamera_Release(void* instance);
void TrackingCamera_ApplySettings(void* instance, const BROADCAST_CAMERA_SETTINGS* settings);
// How many pool entries are taken (releases give them back).
int32_t TrackingCamera_GetPoolCount();

// One static instance shared by both camera users: registering for the second user sets it up again.
int32_t TeamFitCamera_Register(BROADCAST_CAMERA* descriptor, const BROADCAST_CAMERA_SETTINGS* settings);
void TeamFitCamera_Update(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
// Widens fov (ANGLE16) until the team's on-court players and the look-at fit, and aims at the
// middle of them on the floor.
void TeamFitCamera_FitTeam(struct TEAM_AI_RECORD* team, const VECTOR4* eye, const VECTOR4* lookAt, VECTOR4* aim,
                           int32_t* fov);

// The tables of the tracking numbers (by number), and the team-fit camera's.
const void* TrackingCamera_GetTable(int32_t number, const BROADCAST_CAMERA_SETTINGS* settings);
const TRACKING_CAMERA_TUNING* TeamFitCamera_GetTable();
// A tracking number's getter, null for a number of another family.
BROADCAST_TABLE_GETTER TrackingCamera_GetterOf(int32_t number);
