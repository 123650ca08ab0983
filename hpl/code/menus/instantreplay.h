// The instant replay viewer: a menu screen over a paused game (or a saved replay) that plays the
// replay ring buffer back at a speed the pad's triggers set, lets the user fly an orbit camera
// round the recorded scene, toggle depth of field and the legend, or push a save-replay screen,
// and draws the whole recorded arena itself in a fixed order.
#pragma once

#include <cstdint>

#include "gfx/view.h"
#include "basketball/code/orbitcamera.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct REPLAY_BUFFER;

enum : uint32_t {
    INSTANT_REPLAY_BACK = 0x1u,
    INSTANT_REPLAY_AUTO_PLAY = 0x4u,
    INSTANT_REPLAY_LEGEND = 0x10u,
    INSTANT_REPLAY_MARKER_A = 0x40u,
    INSTANT_REPLAY_MARKER_B = 0x80u,
    INSTANT_REPLAY_SAVE = 0x4000u,
    INSTANT_REPLAY_DEPTH_OF_FIELD = 0x8000u,
};

constexpr float INSTANT_REPLAY_TRIGGER_DEAD_ZONE = 0.05f;
constexpr float INSTANT_REPLAY_MIN_SECONDS = 0.25f;  // the shortest recording the viewer plays
constexpr float INSTANT_REPLAY_INDICATOR_CAP = 4.01f;
// The viewer opens this far from the play it locks onto, looking across the court from beside it,
// so the players round the ball are in the picture (closer, the lens's narrow angle fills the
// screen with one body).
constexpr float INSTANT_REPLAY_START_DISTANCE = 2500.0f;

// The legend's lines, top to bottom: its title, then what each key does; the save line shows
// only where saving is allowed.
constexpr uint32_t INSTANT_REPLAY_LEGEND_TEXTS[] = {0x2D14247Au, 0xD5E43933u, 0xBED15944u, 0x60EB16B7u, 0x61439456u,
                                                    0xFD29B385u, 0xC3B6915Au, 0x19DEBC7Au, 0x110DC939u};
constexpr int32_t INSTANT_REPLAY_LEGEND_LINES = 9;
constexpr int32_t INSTANT_REPLAY_LEGEND_SAVE_LINE = 7;
constexpr uint32_t INSTANT_REPLAY_LEGEND_FONT = 0x5F578240u;  // the loading screen's notices' face

struct INSTANT_REPLAY_VIEWER {
    int32_t active;
    int32_t autoPlay;
    int32_t crowdAnimating;
    int32_t pad;
    uint32_t savedRequiredPads;
    int32_t legendVisible;
    float legendTime;
    int32_t targetMarker;
    int32_t markerLatch;
    int32_t inputBlocked;
    int32_t depthOfFieldWish;
    float indicatorTimer;
    int32_t depthOfFieldBefore;
    int32_t menuSounds;
    int32_t drawing;
    REPLAY_BUFFER* recording;
    const MENU_DEFINITION* saveScreen;
    CAMERA_VIEW view;
    ORBIT_CAMERA orbit;
    CAMERA_VIEW legendView;
};

extern const MENU_DEFINITION InstantReplayMenu;

void InstantReplay_Init();   // a game's modules start
void InstantReplay_Clear();  // the game unloads
void InstantReplay_SetRecording(REPLAY_BUFFER* recording);
// The screen the save button pushes.
void InstantReplay_SetOwner(const MENU_DEFINITION* saveScreen);
int32_t InstantReplay_IsActive();
int32_t InstantReplay_IsActive2();
int32_t InstantReplay_IsAutoPlaying();
int32_t InstantReplay_IsLegendVisible();
int32_t InstantReplay_GetPad();
REPLAY_BUFFER* InstantReplay_GetRecording();
// 1 when the recording holds at least a quarter of a second.
int32_t InstantReplay_HasLongRecording();
void InstantReplay_StopAutoPlay();
CAMERA_VIEW* InstantReplay_GetView();
int32_t InstantReplay_IsSaveAllowed();
// The playback step of a frame: dt forward in auto-play, the triggers' speed (2.5 times at full
// press, either way; the reverse trigger wins) when either is past the dead zone, else 0.
float InstantReplay_GetPlaybackStep(int32_t autoPlay, float dt, float forward, float reverse);
const ORBIT_CAMERA_CONFIG* InstantReplay_GetDefaultCameraConfig();
const INSTANT_REPLAY_VIEWER* InstantReplay_Get();

// The screen's events; the handler runs them all, for screens that show the same view.
void InstantReplay_Handler(MENU_CONTROLLER* controller, int32_t event);
// The yaw the viewer opens with, wherever the play at court z is: across the court from its -x side.
int32_t InstantReplay_StartYaw(float playZ);
// The legend over the replayed scene while it is shown (hidden under the pause bar).
void InstantReplay_DrawLegend(MENU_CONTROLLER* controller);
void InstantReplay_Enter(MENU_CONTROLLER* controller);
void InstantReplay_Exit(MENU_CONTROLLER* controller);
void InstantReplay_Activate(MENU_CONTROLLER* controller);
void InstantReplay_Leave(MENU_CONTROLLER* controller);
void InstantReplay_Frame(MENU_CONTROLLER* controller);
void InstantReplay_HandleButtons(MENU_CONTROLLER* controller);
void InstantReplay_UpdateLegend(float dt);
void InstantReplay_DrawScene(MENU_CONTROLLER* controller);

// Fills the kit's game query slots with this module's answers.
void InstantReplay_InstallQueries();
