#include "common/code/standins/gamemodesgame.h"

#include "common/code/standins/standin.h"

void GameModeHooks_Reset()
{
    STANDIN_RECORD();
}

void GrowthTrain_Init()
{
    STANDIN_RECORD();
}

void GrowthTrain_End()
{
    STANDIN_RECORD();
}

void GrowthTrain_EndGame()
{
    STANDIN_RECORD();
}

void ThreePtShootout_Init()
{
    STANDIN_RECORD();
}

void ThreePtShootout_End()
{
    STANDIN_RECORD();
}

void ThreePtShootout_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void DunkContest_Init()
{
    STANDIN_RECORD();
}

void DunkContest_End()
{
    STANDIN_RECORD();
}

void AllStarEvent_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void GameRequest_Process(MENU_CONTROLLER* controller, float dt)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), StandIn_FloatWord(dt));
}

void GameMode_RecordGameEnd()
{
    STANDIN_RECORD();
}

void GameMode_SetDirty(int32_t dirty)
{
    STANDIN_RECORD(static_cast<intptr_t>(dirty));
}

int32_t GameType_Is8()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DunkContest_GetState()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DunkContest_GetScore()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ThreePtShootout_DrawRacks(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void DunkContest_DrawProps(int32_t pass)
{
    STANDIN_RECORD(pass);
}

void ThreePtShootout_Draw2D()
{
    STANDIN_RECORD();
}

void DunkContest_Draw2D()
{
    STANDIN_RECORD();
}
