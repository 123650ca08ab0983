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
struct MENU_DEFINITION;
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

// ---- The controller's state, which the league's replay driver runs (hpl/code/game/actionreplay.h) ----
REPLAY_CONTROLLER* Replay_EditController();  // the driver's own access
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
const VECTOR4* Replay_GetSubjectPosition();
// The attack direction (+1 or -1 along z) of the subject event's team; +1 while the slot is empty.
int32_t Replay_GetAttackDirection();
void Replay_Signal(int32_t value);
// Ends or cancels the replay in whatever stage it is; nothing while the slot is empty.
void Replay_Abort();
// Steps the driver's pop-up frame scene; nothing while the slot is empty.
void Replay_UpdatePopupFrame(float step);
// 1 once a replay was refused or failed since the last start: the director's variables read it.
int32_t Replay_HasFailed();

// What the kit asks of the league's replay driver, which fills the slots where it is defined.
struct REPLAY_DRIVER_SLOTS {
    void (*abort)();
    int32_t (*attackDirection)();
    void (*updatePopupFrame)(float step);
    const MENU_DEFINITION* highlightMenu;  // the menu that plays a canned clip as a highlight replay
};
REPLAY_DRIVER_SLOTS* Replay_GetDriverSlots();  // the live record the driver writes into
// Pushes the driver's highlight-replay menu on the menu system; nothing while the slot is empty.
void Replay_PushHighlightMenu(MENU_CONTROLLER* menus);
