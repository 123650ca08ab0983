// Game-mode hooks: a record of function slots that the gameplay calls around the pre-game
// warm-up and at a few points of play. Gameplay init fills it from the default table (the
// standard warm-up); a game mode may write its own functions into it after init. An empty slot
// is skipped and its caller answers a default. Beside it the entry points that start and end the
// warm-up and the test whether a warm-up may take place at all.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct WARMUP_RACK_NODE;

typedef void (*GAME_MODE_VOID_FN)();
typedef int32_t (*GAME_MODE_INT_FN)();
typedef int32_t (*GAME_MODE_INT3_FN)(intptr_t a, intptr_t b, intptr_t c);
typedef WARMUP_RACK_NODE* (*GAME_MODE_RACK_FN)();
typedef int32_t (*GAME_MODE_ACTOR_FN)(COURT_ACTOR* actor);
typedef PLAYER_RECORD* (*GAME_MODE_PICK_FN)();

enum : int32_t { GAME_MODE_HOOK_SLOTS = 17 };

struct GAME_MODE_HOOKS {
    GAME_MODE_VOID_FN warmupBegin;        // 0
    GAME_MODE_VOID_FN removeFinished;     // 1
    GAME_MODE_VOID_FN warmupEnd;          // 2
    GAME_MODE_INT_FN warmupDone;          // 3
    GAME_MODE_INT_FN warmupAllowed;       // 4
    GAME_MODE_VOID_FN shotReleased;       // 5
    GAME_MODE_INT_FN behaviourHook1;      // 6
    GAME_MODE_INT3_FN behaviourHook2;     // 7
    GAME_MODE_INT_FN behaviourHook3;      // 8
    GAME_MODE_RACK_FN homeRack;           // 9
    GAME_MODE_RACK_FN awayRack;           // 10
    GAME_MODE_ACTOR_FN addActor;          // 11
    GAME_MODE_ACTOR_FN hasActor;          // 12
    GAME_MODE_PICK_FN homePick;           // 13
    GAME_MODE_PICK_FN awayPick;           // 14
    GAME_MODE_INT_FN homePickSlot;        // 15
    GAME_MODE_INT_FN awayPickSlot;        // 16
};
static_assert(sizeof(GAME_MODE_HOOKS) == GAME_MODE_HOOK_SLOTS * 4);

void GameMode_InitCallbacks();
void GameMode_ClearCallbacks();
const GAME_MODE_HOOKS* GameMode_GetDefaultCallbacks();
GAME_MODE_HOOKS* GameMode_GetCallbacks();  // the live record a game mode writes into

int32_t Game_IsWarmupAllowed();
void Game_StartWarmup();
void Game_EndWarmup();
int32_t Game_IsWarmupDone();
int32_t Game_IsWarmupPhase();
void Warmup_ResetSidePlayers(TEAM_AI_RECORD* side);

void GameMode_RemoveFinishedActors();
void GameMode_OnShotReleased();
int32_t GameMode_CallBehaviourHook1();
int32_t GameMode_CallBehaviourHook2(intptr_t a, intptr_t b, intptr_t c);
int32_t GameMode_CallBehaviourHook3();
WARMUP_RACK_NODE* GameMode_GetHomeRack();
WARMUP_RACK_NODE* GameMode_GetAwayRack();
int32_t GameMode_AddActor(COURT_ACTOR* actor);
int32_t GameMode_HasActor(COURT_ACTOR* actor);
PLAYER_RECORD* GameMode_GetHomePick();
PLAYER_RECORD* GameMode_GetAwayPick();
int32_t GameMode_FindHomePickSlot();  // -1 when the slot is empty
int32_t GameMode_FindAwayPickSlot();

// The two words of a two-word record (the warm-up behaviours' rack records).
intptr_t GameMode_GetRecordWord0(const intptr_t* record);
intptr_t GameMode_GetRecordWord1(const intptr_t* record);
