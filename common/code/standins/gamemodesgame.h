// Stand-ins: the game modes' calls of a game's start, frame and end: the growth training, the special events, the game requests and the league result. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void GameModeHooks_Reset();
void GrowthTrain_Init();
void GrowthTrain_End();
void GrowthTrain_EndGame();
void ThreePtShootout_Init();
void ThreePtShootout_End();
void ThreePtShootout_Update(float dt);
void DunkContest_Init();
void DunkContest_End();
// The contest flow's state (12 the scoring state the score cube shows) and the contest score.
int32_t DunkContest_GetState();
int32_t DunkContest_GetScore();
void AllStarEvent_Update(float dt);
void GameRequest_Process(MENU_CONTROLLER* controller, float dt);
void GameMode_RecordGameEnd();
void GameMode_SetDirty(int32_t dirty);
int32_t GameType_Is8();

// The game scene draw's passes (answers and pointers as a test sets them).
void ThreePtShootout_DrawRacks(int32_t pass);
void DunkContest_DrawProps(int32_t pass);
void ThreePtShootout_Draw2D();
void DunkContest_Draw2D();
