#include "common/code/standins/gamesetuphooks.h"

#include "common/code/standins/standin.h"

int32_t Game_IsClipboardRequested()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Game_SetTimeoutEnded() { STANDIN_RECORD(); }

void Game_SetEndTimeout() { STANDIN_RECORD(); }

void Game_SetTimeoutSkipped() { STANDIN_RECORD(); }

void Grade_Init() { STANDIN_RECORD(); }

void Grade_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void Grade_Shutdown() { STANDIN_RECORD(); }

void GameMode_InitCallbacks() { STANDIN_RECORD(); }

void GameMode_ClearCallbacks() { STANDIN_RECORD(); }

int32_t Game_IsWarmupAllowed()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void FloorSpot_InitMirrorTables() { STANDIN_RECORD(); }
