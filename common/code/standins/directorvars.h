// Director variables: start-up and the empty draw hook.
#pragma once

#include <cstdint>

// Director game timer 71 (the injury move's end): the setter makes the getter answer the value.
float GameTimer71_Get();
void GameTimer71_Set(int32_t value);

void DirectorVars_Init();
void DirectorVars_Draw();

struct GAME_EVENT;
struct PLAYER_RECORD;
// The game event of the director event being handled (null unless set), and the player given with
// the last director event 210 (null unless set).
GAME_EVENT* GameDirector_CurrentGameEvent();
PLAYER_RECORD* GameDirector_LastEvent210Player();
