// Stand-ins: what the camera director, its interests and its commands ask of the reels, the replay
// players, the application shell and the presentation logic.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

// ---- The reel module's stat overlay ----
// Records (type, team, player, second player); the three presentation values follow as a second call.
void StatOverlay_SetSubjects(int32_t type, TEAM_RECORD* team, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer,
                             int32_t a, int32_t b, int32_t c);



// ---- The game mode's special sub-state (the answer; 0 unless set) ----
int32_t GameMode_GetSpecialSubState();



// ---- The gameplay's replay end (records) ----
// Every court actor of kind 1 refreshes after a replay.
void Gameplay_OnReplayEnded();
