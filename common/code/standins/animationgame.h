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

// The gameplay's draw hand-over and indicators.
struct PLAYER_RECORD;
struct PLAYER_DRAW_REQUEST;
struct MATRIX4;
struct VECTOR4;
struct QUATERNION;
void PlayerModel_Submit(PLAYER_RECORD* player, const PLAYER_DRAW_REQUEST* request);
void Referee_SubmitModel(int32_t number, MATRIX4* secondJoints, MATRIX4* joints, const float* animA, const float* animB);
void Coach_SubmitModel(int32_t model, MATRIX4* secondJoints, MATRIX4* joints, const float* animA, const float* animB, void* eventHandler, int32_t specialEvent);
void Cheerleader_SubmitModel(int32_t index, MATRIX4* joints, const VECTOR4* position, const QUATERNION* heading, void* anim);
void Mascot_SubmitModel(MATRIX4* secondJoints, MATRIX4* joints);
void MopBoy_SubmitModel(int32_t index, MATRIX4* secondJoints, MATRIX4* joints, const VECTOR4* position, const QUATERNION* heading, void* anim);
