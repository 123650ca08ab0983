// The front end's 3D player: one slot whose player the player-edit model loader builds, a clip
// played on it with its root motion, the skeleton posed at the player's height, an optional ball
// held in the clip, and the draw through the menu's player-model context.
#pragma once

#include <cstdint>

#include "common/code/animation/anmsample.h"
#include "core/maths.h"

struct ANM_CLIP;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    MENU_MODEL_JOINTS = 23,
    MENU_MODEL_MAX_PLAYERS = 5,
    MENU_MODEL_LOOP = 0,
    MENU_MODEL_ONCE = 1,
    MENU_MODEL_STANCE_A = 2,
    MENU_MODEL_STANCE_B = 3,
    // Pose states.
    MENU_MODEL_POSE_DRAWN = 0,
    MENU_MODEL_POSE_REQUESTED = 1,
    MENU_MODEL_POSE_NEW = 2,
};
constexpr float MENU_MODEL_IDLE_END = 2.194444f;
constexpr float MENU_MODEL_CYCLE = 0.5f;
constexpr float MENU_MODEL_NO_RELEASE = 10000.0f;
// The player-edit context's clips: the two stances and the built-in idle.
constexpr uint32_t MENU_MODEL_STANCE_A_CLIP = 0x5738AAEFu;
constexpr uint32_t MENU_MODEL_STANCE_B_CLIP = 0x919F1A21u;
constexpr uint32_t MENU_MODEL_IDLE_CLIP = 0x3A0C1E10u;

struct MENU_MODEL_SLOT {
    uint8_t playerCopy[500];  // the look last applied, for change detection
    VECTOR4 position;
    int32_t angle;  // ANGLE16
    const ANM_CLIP* clip;
    float time;
    float loopStart;
    float end;
    float rate;
    int32_t mode;
    int32_t playing;
    float cycleTimer;
    int32_t poseState;
    int32_t posed;
    int32_t ballShown;
    MATRIX4 joints[MENU_MODEL_JOINTS];
    ANM_POSE pose;  // the full sampled pose; the skeleton takes its first 21 transforms
    MATRIX4 poseMatrices[ANM_PLAYER_TRANSFORMS];
    MATRIX4 ball;
};

struct MENU_MODEL_STATE {
    int32_t active;
    int32_t slotCount;
    int32_t view;
    void* loaderA;
    void* loaderB;
    const PLAYER_RECORD* player;
    void* models;
    int32_t built;
    int32_t ready;
    int32_t applyPending;
    MENU_MODEL_SLOT slot;
};

void MenuModel_Open(int32_t slots, void* loaderA, void* loaderB);
void MenuModel_Close();
void MenuModel_Release();
void MenuModel_SetLoaderA(void* context);
void MenuModel_SetLoaderB(const TEAM_RECORD* team);
void MenuModel_ResetSlot();
void MenuModel_SetPlayer(int32_t slot, const PLAYER_RECORD* player);
const PLAYER_RECORD* MenuModel_GetPlayer(int32_t slot);
int32_t MenuModel_IsReady();
int32_t MenuModel_IsActive();
int32_t MenuModel_IsPlaying(int32_t slot);
void MenuModel_RequestApply();
void MenuModel_SetView(int32_t value);
// A null clip plays nothing: the slot stands in its last pose.
void MenuModel_PlayClip(int32_t slot, const ANM_CLIP* clip, int32_t mode, int32_t randomStart, int32_t requestPose);
// From start to end (below 0: the clip's end) at the rate.
void MenuModel_PlayClipRange(int32_t slot, const ANM_CLIP* clip, int32_t mode, float start, float end, float rate,
                             int32_t requestPose);
// Kinds 2 and 3 play the player-edit context's stances; any other the default idle.
void MenuModel_PlayStance(int32_t slot, int32_t kind, int32_t mode, int32_t randomStart, int32_t requestPose);
void MenuModel_SetTime(int32_t slot, float time);
void MenuModel_SetPosition(int32_t slot, const float position[4]);
void MenuModel_SetAngle(int32_t slot, int32_t angle);
// Leaves out untouched until the model is ready and posed.
void MenuModel_GetJointPosition(int32_t slot, int32_t joint, float out[4]);
void MenuModel_AdvanceClip(float frameTime);
void MenuModel_ComputePose();
void MenuModel_Update(float frameTime);
void MenuModel_Draw();
// The clip the slot falls back to: the player-edit context's idle, null when not loaded.
const ANM_CLIP* MenuModel_DefaultIdleClip();
const MENU_MODEL_STATE* MenuModel_GetState();
