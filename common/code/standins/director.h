// Presentation director: the instant-replay playback test, the subjects and the game director's queue.
#pragma once

#include <cstdint>

// 1 while the common instant-replay playback runs (the answer a test sets).
int32_t Replay_IsPlaybackActive();

struct GAME_PLAYER;
struct TEAM_RECORD;
// The player of a director subject id (1-74) and the team of a director team id (98-107), or
// null (unless a test sets the answer).
GAME_PLAYER* Director_GetPlayerById(int32_t subject);
TEAM_RECORD* Director_GetTeamById(int32_t subject);

// Queues a game event for the director's deferred list.
void GameDirector_QueueEvent(int32_t event);

// The director's post flag, and float 71 of its gameplay variables (set by the falls and get-ups).
void Director_SetPostCallFlag(int32_t flag);
int32_t Director_GetPostCallFlag();
void Dir_SetVariable71(float value);
