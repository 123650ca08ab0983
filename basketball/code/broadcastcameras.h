// The broadcast camera manager: 42 numbered broadcast cameras for two camera users, beside the
// camera stack. Each number is registered at every game's camera start with a camera of one of
// the families (tracking, fixed-angle, rail, player, team-fit, coach and backcourt cameras) and
// its tuning; each user picks a number per kind of game and keeps two sliders and five flags per
// number. Five numbers cycle through lists of others on timers. The manager drives the picture
// only while the camera system's standard-view flag is 0 (the camera menu's broadcast switch).
#pragma once

#include <cstdint>

#include "core/maths.h"

struct CAMERA_VIEW;

enum : int32_t {
    BROADCAST_CAMERA_COUNT = 42,
    BROADCAST_CAMERA_NONE = 42,
    BROADCAST_CAMERA_USERS = 2,
    BROADCAST_CAMERA_CYCLES = 5,
    BROADCAST_CYCLE_ENTRIES = 8,
};

// A user's selection words.
enum : int32_t {
    BROADCAST_USER_CURRENT = 0,       // resolved every update
    BROADCAST_USER_PICK_SIDE = 1,     // while a controller is on a side
    BROADCAST_USER_PICK_COMPUTER = 2, // in computer-only games
    BROADCAST_USER_SAVED_SIDE = 3,    // [1] while the court level replaces it (42: none)
    BROADCAST_USER_SAVED_COMPUTER = 4,
    BROADCAST_USER_PICK_SPECIAL = 5,  // special-event game types
    BROADCAST_USER_PICK_OTHER = 6,    // every other game type
    BROADCAST_USER_PICK_DUNK = 7,     // the dunk contest
    BROADCAST_USER_PICK_SHOOTOUT = 8, // the three-point shootout
    BROADCAST_USER_WORDS = 9,
};
struct BROADCAST_CAMERA_USER {
    int32_t words[BROADCAST_USER_WORDS];
};

// Per user and number: [0] tuning variant, [1] slider A, [2] slider B, [3] to [7] flags.
enum : int32_t {
    BROADCAST_SETTING_VARIANT = 0,
    BROADCAST_SETTING_SLIDER_A = 1,
    BROADCAST_SETTING_SLIDER_B = 2,
    BROADCAST_SETTING_KEEP_HEIGHT = 3,
    BROADCAST_SETTING_HALF_COURT = 4,
    BROADCAST_SETTING_FOLLOW = 5,
    BROADCAST_SETTING_FLIP = 6,
    BROADCAST_SETTING_DEPTH_OF_FIELD = 7,
    BROADCAST_SETTING_WORDS = 8,
};
struct BROADCAST_CAMERA_SETTINGS {
    int32_t words[BROADCAST_SETTING_WORDS];
};

// What a camera's update hands the manager.
struct BROADCAST_CAMERA_OUTPUT {
    VECTOR4 lookAt;
    VECTOR4 base;
    VECTOR4 eyeOffset;  // (0, 100, 0, 0) for every family
    int32_t heading;    // ANGLE16
    int32_t fov;        // ANGLE16
    int32_t reserved[2];
};
static_assert(sizeof(BROADCAST_CAMERA_OUTPUT) == 64);

typedef void (*BROADCAST_CAMERA_UPDATE)(BROADCAST_CAMERA_OUTPUT* block, void* instance, float dt);
typedef void (*BROADCAST_CAMERA_RELEASE)(void* instance);
typedef void (*BROADCAST_CAMERA_APPLY)(void* instance, const BROADCAST_CAMERA_SETTINGS* settings);

struct BROADCAST_CAMERA {
    BROADCAST_CAMERA_OUTPUT output[BROADCAST_CAMERA_USERS];
    BROADCAST_CAMERA_UPDATE update;
    void* instance[BROADCAST_CAMERA_USERS];
    BROADCAST_CAMERA_RELEASE release;
    BROADCAST_CAMERA_APPLY applySettings;
    int32_t reserved[3];
};
static_assert(sizeof(BROADCAST_CAMERA) == 160, "40 words with 4-byte pointers");

struct BROADCAST_CAMERA_CYCLE_ENTRY {
    int32_t number;
    float seconds;
    int32_t (*condition)();  // null: none
};
struct BROADCAST_CAMERA_CYCLE {
    BROADCAST_CAMERA_CYCLE_ENTRY entries[BROADCAST_CYCLE_ENTRIES];
    int32_t count;
    int32_t current;
    int32_t currentCopy;
    float time;
    int32_t index;
};

void BroadcastCameras_Start();
void BroadcastCameras_Stop();
void BroadcastCameras_Update(float dt);
CAMERA_VIEW* BroadcastCameras_GetView(int32_t user);
// User 0's current camera's heading.
int32_t BroadcastCameras_GetHeading();
void BroadcastCameras_SelectFromMenu(int32_t number, int32_t user);
void BroadcastCameras_ResetSettings();
void BroadcastCameras_SetCameraSettings(int32_t user, const BROADCAST_CAMERA_SETTINGS* settings);
void BroadcastCameras_AdvanceCycles(float dt);
int32_t BroadcastCameras_CanCutNow();
// User 0 copies the descriptor and counts it (0 once 42 are registered); user 1 keeps only its
// instance. 1 when registered.
int32_t BroadcastCameras_Register(int32_t number, const BROADCAST_CAMERA* descriptor);
void BroadcastCameras_ReleaseAll();
void BroadcastCameras_UpdateCamera(int32_t number, float dt);

// ---- Director functions ----
// The player models' visibility test: mode 2 when the flag byte is 1, else 0 (no test).
void BroadcastCameras_SetPlayerModelMode(uint32_t flag);
// Replay camera 0's eye-offset z times the play direction, kept as a 16-bit whole number.
void BroadcastCameras_FlipReplayEyeOffset();

// ---- Accessors ----
// The user whose cameras are being registered, released or updated.
int32_t BroadcastCameras_GetCurrentUser();
int32_t BroadcastCameras_GetCurrentNumber(int32_t user);
int32_t BroadcastCameras_GetCount();
BROADCAST_CAMERA_USER* BroadcastCameras_GetUser(int32_t user);
// A pick stored clamped to 0..41.
void BroadcastCameras_SetPick(int32_t user, int32_t word, int32_t number);
BROADCAST_CAMERA_SETTINGS* BroadcastCameras_GetSettings(int32_t user, int32_t number);
// The current user's settings of its current number.
const BROADCAST_CAMERA_SETTINGS* BroadcastCameras_GetCurrentSettings();
BROADCAST_CAMERA* BroadcastCameras_GetDescriptor(int32_t number);
const BROADCAST_CAMERA_CYCLE* BroadcastCameras_GetCycle(int32_t number);  // null: not cycling
int32_t BroadcastCameras_GetPacingGroup();
// 1 while no controller is on a side.
int32_t BroadcastCameras_IsComputerOnly();
// The court level the numbers are checked against this game (0, 3 or 4).
int32_t BroadcastCameras_GetCourtLevel();
// The settings blend time the sliders retune a camera over: 1.25 s, 0 in a computer-only game.
float BroadcastCameras_SettingsBlendTime();
// 1 between the manager's start and stop.
int32_t BroadcastCameras_IsStarted();
// Everything back to program start (the defaults flag set again).
void BroadcastCameras_Reset();
