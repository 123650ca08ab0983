// The action replay controller: a stretch of the live replay buffer shown as a broadcast replay.
// A wipe covers the cut from live play, the replay runs in slow motion through the replay cameras
// of the current view layout, and a wipe leads back. The action-replay menus enter, update and
// draw it, the director's scripts start and steer it, and a button press ends it. The game's
// own parts of it (wipe choice, plates, camera tracks, the replayed scene) are its hooks.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct MENU_CONTROLLER;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct REPLAY_BUFFER;

enum : int32_t {
    REPLAY_STATE_IDLE = 0,
    REPLAY_STATE_WIPE_IN = 1,
    REPLAY_STATE_WIPE_ENDING = 2,
    REPLAY_STATE_PLAYING = 3,
    REPLAY_STATE_WIPE_OUT = 4,
    REPLAY_STATE_WIPE_OUT_ENDING = 5,
    REPLAY_STATE_ABORT = 6,
    REPLAY_TARGET_SLOTS = 6,
    REPLAY_END_EVENT = 171,
};

enum : int32_t {
    REPLAY_TARGET_ACTOR = 0,
    REPLAY_TARGET_BALL = 1,
    REPLAY_TARGET_POINT = 4,
    REPLAY_TARGET_HOME_POINTS = 5,  // the next-to-last of the actor's points
    REPLAY_TARGET_AWAY_POINTS = 6,  // the last
};

constexpr float REPLAY_DEFAULT_SPEED = 0.65f;
constexpr float REPLAY_SPEED_ZERO_LIMIT = 10.0f;
constexpr float REPLAY_MIN_DURATION = 1.0f;
constexpr float REPLAY_MARK_UNSET = -3.4028235e38f;
constexpr float REPLAY_FLASH_SECONDS = 0.28f;

// The replay subject: the fields used of a game-event record.
struct REPLAY_SUBJECT {
    int32_t valid;
    int32_t type;
    float timeTag;  // the game clock the recorder tagged the event's frame with
    VECTOR4 position;
    PLAYER_RECORD* player1;
    PLAYER_RECORD* player2;
};

struct REPLAY_TARGET {
    int32_t kind;
    COURT_ACTOR* actor;
    VECTOR4 point;
};

struct REPLAY_CONTROLLER {
    int32_t state;
    int32_t active;
    int32_t menuOpen;
    int32_t highlight;  // a highlight replay of the highlight menus
    REPLAY_BUFFER* buffer;
    float duration;
    float currentTime;
    float speed, savedSpeed;
    int32_t paused;
    float speedZeroTimer;
    int32_t autoEnd;
    float endMargin;
    float mark;
    REPLAY_SUBJECT subject;
    uint8_t eventContext[24];
    REPLAY_TARGET targets[REPLAY_TARGET_SLOTS];
    int32_t preset;
    int32_t settings[3];
    float wipeElapsed;
    int32_t flashState;
    float flashTime;
    int32_t cameraBackupValid;
    int32_t hold, signal;
    // The commentary line's plan.
    float budget, plannedStart, anchor;
    int32_t speechReady, anchored, speechPending;
    float speechDelay;
    int32_t rollStarted, rollFrames;
    float waitTimer, speechTimer;
    int32_t speechWaitDone;
    float replayClock, followClock;
    int32_t replayFailed;
};

// ---- Lifetime ----
void Replay_InitController();
// The pop-up frame scene of the sample folder (null when it is missing): its clock runs at twice the
// step while the replay plays or wipes out, and it stands at the court side.
void Replay_UpdatePopupFrame(float step);
void Replay_DrawPopupFrame();
MODEL_INSTANCE* Replay_GetPopupFrame();
float Replay_GetPopupFrameTime();  // -1 without the scene
void Replay_ShutdownController();
void Replay_SetPlaybackBuffer(REPLAY_BUFFER* buffer);
REPLAY_BUFFER* Replay_GetPlaybackBuffer();
const REPLAY_CONTROLLER* Replay_GetController();

// ---- Queries ----
int32_t Replay_IsPlaybackActive();
int32_t Replay_IsMenuOpen();
int32_t Replay_IsWipingIn();
int32_t Replay_GetState();
float Replay_GetDuration();
float Replay_GetCurrentTime();
float Replay_GetSpeed();
float Replay_GetReplayClock();
void Replay_SetReplayClock(float seconds);
const uint8_t* Replay_GetEventContext();
COURT_ACTOR* Replay_GetTargetActor();
int32_t Replay_IsTargetActor(const COURT_ACTOR* actor);
int32_t Replay_IsSecondTargetActor(const COURT_ACTOR* actor);
int32_t Replay_IsActorTarget();
int32_t Replay_IsSpeechReady();
int32_t Replay_IsSubjectOnNegativeSide();
void Replay_GetTargetPoint(VECTOR4* position, VECTOR4* velocity);
void Replay_GetSecondTargetPoint(const VECTOR4* first, VECTOR4* position);
void Replay_GetTargetPointByIndex(int32_t slot, VECTOR4* position, VECTOR4* velocity);
const VECTOR4* Replay_GetSubjectPosition();
int32_t Replay_GetAttackDirection();
void Replay_Signal(int32_t value);
void Replay_Abort();
// 1 once a replay was refused or failed since the last start: the director's variables read it.
int32_t Replay_HasFailed();

// ---- Menus ----
void Replay_OpenMenu(MENU_CONTROLLER* controller);
void Replay_CloseMenu(MENU_CONTROLLER* controller);
void Replay_UpdateMenu(MENU_CONTROLLER* controller, float step);
void Replay_DrawMenu(MENU_CONTROLLER* controller);
void Replay_StartHighlightReplay(MENU_CONTROLLER* controller);
void Replay_StopHighlightReplay(MENU_CONTROLLER* controller);
void Replay_UpdateHighlightMenu(MENU_CONTROLLER* controller, float step);
void Replay_DrawHighlightMenu(MENU_CONTROLLER* controller);
// Menu definitions of the three replay menus.
struct MENU_DEFINITION;
extern const MENU_DEFINITION ActionReplay_Menu;
extern const MENU_DEFINITION ActionReplay_HighlightMenu;
extern const MENU_DEFINITION ActionReplay_SavedReplayMenu;

// ---- Per frame ----
void Replay_UpdateClock(float step);
void Replay_Update(float step);
void Replay_Begin();
// Ends a playing replay through the wipe out (state 3 to 4); 0 when it was not playing.
int32_t Replay_End();

// ---- Director functions ----
void Replay_FnSetClock(float seconds);                     // 7
void Replay_FnAutoEnd(uint32_t on);                        // 23
void Replay_FnUseCamera(uint32_t preset);                  // 131
int32_t Replay_FnFlash();                                  // 132
int32_t Replay_FnFlashContinue();
void Replay_FnSetSetting(uint32_t which, uint32_t value);  // 133
int32_t Replay_FnRoll();                                   // 134
int32_t Replay_FnRollContinue();
int32_t Replay_FnPauseForSpeech();                         // 135
int32_t Replay_FnPauseForSpeechContinue();
void Replay_FnEnd();                                       // 136
void Replay_FnMove(float seconds);                         // 137
void Replay_FnMoveScaled(float seconds);                   // 182
void Replay_FnJumpToSubject(uint32_t subject);             // 138
void Replay_FnSetSpeed(uint32_t hundredths);               // 139
void Replay_FnFollowFirst(uint32_t subject);               // 140
void Replay_FnFollowSecond(uint32_t subject);              // 142
void Replay_FnSlotFollowFirst(uint32_t slot, uint32_t subject);   // 141
void Replay_FnSlotFollowSecond(uint32_t slot, uint32_t subject);  // 143
void Replay_FnSecondFollowFirst(uint32_t subject);         // 177
void Replay_FnSecondFollowSecond(uint32_t subject);        // 179
void Replay_FnSideOfFirst(uint32_t subject);               // 144
void Replay_FnSideOfSecond(uint32_t subject);              // 145
void Replay_FnFollowBall();                                // 146
void Replay_FnSlotFollowBall(uint32_t slot);               // 147
void Replay_FnSecondKind(uint32_t kind);                   // 180
void Replay_FnSlotKind(uint32_t slot, uint32_t kind);      // 181
// The basket of the replay's attack direction as a fixed target point.
void Replay_AimAtBasket(uint32_t);                         // 174
void Replay_AimSecondAtBasket(uint32_t);                   // 176
void Replay_AimSlotAtBasket(uint32_t slot);                // 175
void Replay_FnShowMarker();                                // 148
void Replay_FnHideMarker();                                // 149
void Replay_FnLookUpSubject(uint32_t subject);             // 150, 157, 158, 159
void Replay_FnHoldOn();                                    // 155
void Replay_FnHoldOff();                                   // 156
void Replay_FnMarkSubject(uint32_t subject);               // 160
int32_t Replay_FnWaitSignal();                             // 161
int32_t Replay_FnWaitSignalContinue();
void Replay_FnMoveMark(float seconds);                     // 162
int32_t Replay_FnWaitMark();                               // 163
int32_t Replay_FnWaitMarkBackward();                       // 164
void Replay_FnJumpToMark();                                // 165
int32_t Replay_FnStart(uint32_t kind);                     // 168
int32_t Replay_FnStartContinue(uint32_t kind);
int32_t Replay_FnSetSubject(uint32_t subject);             // 169
int32_t Replay_FnPlanSpeech(uint32_t anchored);            // 170
void Replay_FnJumpToPlannedStart();                        // 171
int32_t Replay_FnWaitPlan();                               // 172
int32_t Replay_FnWaitPlanReady();                          // 173
