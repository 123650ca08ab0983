// Stand-ins: the character models' game start, frame and end: player models and title texts. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct GAME_PLAYER;

void PlayerModel_BindTextures(GAME_PLAYER* player, int32_t numbering);
void PlayerModel_RegisterTweaks(GAME_PLAYER* player);
void PlayerModel_InitGame(GAME_PLAYER* player);
void TitleText_Reset();
void Referee_ClearState();
void TitleText_Clear();
void TitleText_Update(float dt);
void PlayerModel_EndGame(GAME_PLAYER* player);
void PlayerModel_Update(float dt);
void PlayerLoader_FinishTextures();
void PlayerLoader_ReleaseQueue();

// The game scene draw's passes (answers and pointers as a test sets them).
void Player_DrawPass(int32_t pass);
void PlayerModel_DrawHook();
void TitleText_Draw();

// The gameplay's draw hand-over and indicators.
struct PLAYER_RECORD;
struct PLAYER_DRAW_REQUEST;
void PlayerModel_Submit(PLAYER_RECORD* player, const PLAYER_DRAW_REQUEST* request);
