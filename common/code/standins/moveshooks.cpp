#include "common/code/standins/moveshooks.h"

#include "common/code/standins/standin.h"

void ShotSelect_Init() { STANDIN_RECORD(); }






void MoveSelect_Init() { STANDIN_RECORD(); }

void MoveSelect_Shutdown() { STANDIN_RECORD(); }

void Ball_UpdateFlight(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

int32_t Mvs_FreeThrowAllowsPause()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float Ball_GetStepTime()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

void Mvs_StepPressureRecord(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void Mvs_JumpBallInit() { STANDIN_RECORD(); }
void Mvs_PairedStealInit() { STANDIN_RECORD(); }
