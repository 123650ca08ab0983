// Presentation director: the instant-replay playback test, the game director's queue, the game
// analysis and the commentary's key matchup.
#pragma once

#include <cstdint>

// 1 while the common instant-replay playback runs (the answer a test sets).
int32_t Replay_IsPlaybackActive();


// Queues a game event for the director's deferred list.
void GameDirector_QueueEvent(int32_t event);

// The director's post flag, and float 71 of its gameplay variables (set by the falls and get-ups).
void Director_SetPostCallFlag(int32_t flag);
int32_t Director_GetPostCallFlag();
void Dir_SetVariable71(float value);

struct PLAYER_RECORD;
// The game analysis's first and second player, and the key matchup's home and away player
// (null unless set).
PLAYER_RECORD* GameAnalysis_GetPlayer1();
PLAYER_RECORD* GameAnalysis_GetPlayer2();
PLAYER_RECORD* Commentary_GetKeyMatchupHome();
PLAYER_RECORD* Commentary_GetKeyMatchupAway();
