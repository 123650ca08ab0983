// The game side of the director's event channel: director events built from game events or
// from the game's own moments, handed to the director at once or through a deferred list of 20
// that the next update flushes; every game event the log enters is queued with its log node as
// subject. The channel adds its own follow-ups (player credits, statistic milestones, a tick
// request) and its update advances the game timers, the stopwatches and the director clock.
#pragma once

#include <cstdint>

#include "common/code/director/director.h"

struct GAME_EVENT;
struct PLAYER_RECORD;

enum : int32_t {
    GAME_DIRECTOR_DEFERRED = 20,
    GAME_DIRECTOR_BATCH = 10,      // events of one queued batch
    GAME_DIRECTOR_MILESTONE_PLAYERS = 36,
    GAME_DIRECTOR_MILESTONE_STATS = 6,
    GAME_DIRECTOR_EVENT_CREDIT = 210,
    GAME_DIRECTOR_EVENT_TICK = 113,
    GAME_DIRECTOR_EVENT_MILESTONE = 62,
    GAME_DIRECTOR_EVENT_POSSESSION = 71,
    GAME_DIRECTOR_EVENT_BALL_APEX = 114,  // the ball in live play passes the top of its arc
    GAME_DIRECTOR_SHOT_BATCH = 32,
};

// ---- Posting ----
void GameDirector_PostEvent(int32_t type);
void GameDirector_QueueEvent(int32_t type);
void GameDirector_QueueGameEvent(int32_t type, const GAME_EVENT* event);
void GameDirector_PostGameEvent(int32_t type, const GAME_EVENT* event);
// Up to 10 (a larger count is cut); every listed game event must be present.
void GameDirector_QueueGameEvents(const int32_t* types, const GAME_EVENT* const* events, int32_t count);
void GameDirector_SendEvent(int32_t type, int32_t possession, float time, const GAME_EVENT* subject, int32_t deferred);
// A deferred batch that does not fit beside the pending events is dropped whole.
void GameDirector_Dispatch(const DIRECTOR_EVENT* events, int32_t count, int32_t deferred);
// Hands the pending events to the director in queue order, while a game is loaded.
void GameDirector_FlushQueue();
void GameDirector_RequestTick();
void GameDirector_OnGameEventLogged(int32_t possession, GAME_EVENT* event);

// ---- Milestones ----
void GameDirector_ResetMilestones();
void GameDirector_ClearMilestones();
void GameDirector_CheckMilestones();

// ---- Per frame and lifetime ----
void GameDirector_Update(float dt);
void GameDirector_Init();
void GameDirector_GameStart();
void GameDirector_GameEnd();
void GameDirector_Shutdown();
// Called inside the channel's lock: in the game start once the timers are reset (1) and in the
// update before the flush (0). Null by default; a test pauses or re-enters the channel there.
typedef void (*GAME_DIRECTOR_PROBE)(int32_t inStart);
void GameDirector_SetProbe(GAME_DIRECTOR_PROBE probe);
// The shot's presentation: its event and the recent moves of the shooter in one batch at once;
// whether director group 4 is busy afterwards (0 when the settings switch it off, and in the
// street game types).
int32_t GameDirector_PostShotSequence(const GAME_EVENT* event);
// The commentary cue (event 128) at once, unless more than 3 s of speech wait on the director's
// speech channel; 1 when group 4 took it up.
int32_t GameDirector_PostCommentaryCue(const GAME_EVENT* event);
// The dead-ball flow's question when a user presses skip: 1 cut the presentation short.
int32_t GameDirector_MaySkipPresentation();

// The presentation's formation choice for a stoppage's line-ups: the teams' table (0 or 1) and the
// officials' table (0 to 14). Both start at 0 each game; a value outside its range (a script's
// word) is refused and the choice kept.
void Director_SetTeamFormationIndex(int32_t index);
void Director_SetOfficialFormationIndex(int32_t index);
int32_t Director_GetTeamFormationIndex();
int32_t Director_GetOfficialFormationIndex();

// ---- Queries ----
const DIRECTOR_EVENT* GameDirector_CurrentEvent();
GAME_EVENT* GameDirector_CurrentGameEvent();
int32_t GameDirector_CurrentPossession();
int32_t GameDirector_EventPossession(const DIRECTOR_EVENT* event);
// The credit code (0 to 7) and player of the last follow-up event 210.
int32_t GameDirector_LastEvent210Code();
PLAYER_RECORD* GameDirector_LastEvent210Player();
int32_t GameDirector_GetPendingCount();
const DIRECTOR_EVENT* GameDirector_GetPending();
