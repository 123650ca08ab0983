// Stand-ins: the character models' game start, frame and end: player models, coaches, referees, cheerleaders, mascot, mop boy and title texts. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct GAME_PLAYER;

void PlayerModel_BindTextures(GAME_PLAYER* player, int32_t numbering);
void PlayerModel_RegisterTweaks(GAME_PLAYER* player);
void Referee_RegisterTweaks();
void Cheerleader_RegisterTweaks();
void PlayerModel_InitGame(GAME_PLAYER* player);
void Coach_InitGame();
void Referee_InitGame();
void Cheerleader_InitGame(int32_t count);
void Mascot_InitGame();
void MopBoy_InitGame(int32_t count);
void TitleText_Reset();
void Referee_ClearState();
void TitleText_Clear();
void TitleText_Update(float dt);
void MopBoy_EndGame();
void Mascot_EndGame();
void Cheerleader_EndGame();
void Referee_EndGame();
void Coach_EndGame();
void PlayerModel_EndGame(GAME_PLAYER* player);
void PlayerModel_Update(float dt);
void PlayerLoader_FinishTextures();
void PlayerLoader_ReleaseQueue();

// The game scene draw's passes (answers and pointers as a test sets them).
void Player_DrawPass(int32_t pass);
void Mascot_DrawPass(int32_t pass);
void Cheerleader_DrawPass(int32_t pass);
void Mopboy_DrawPass(int32_t pass);
void Coach_DrawPass(int32_t pass);
void Referee_DrawPass(int32_t pass);
void Coach_Draw2D();
void PlayerModel_DrawHook();
void TitleText_Draw();
