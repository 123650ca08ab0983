#include "common/code/standins/teamside.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"







void Bhv_TeamRestartStep()
{
    STANDIN_RECORD();
}

void Bhv_TeamWaitStep()
{
    STANDIN_RECORD();
}


int32_t Bhv_IsRestartBlocking()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Bhv_TeamPeriodStep(int32_t halftime)
{
    STANDIN_RECORD(halftime);
}





void Bhv_StartCatchStep(COURT_ACTOR* holder)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(holder));
}


void Bhv_StartFoul(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
}






void Bhv_ResetTransitionScratch()
{
    STANDIN_RECORD();
}



void Bhv_SetLineUpMode(int32_t on)
{
    STANDIN_RECORD(on);
}











void Game_RunStateStep(int32_t step)
{
    STANDIN_RECORD(step);
}




void Bhv_GetPracticeWaitSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(out), reinterpret_cast<intptr_t>(facing));
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (facing != nullptr) *facing = 0;
}
void Bhv_StartTeamIdle(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}
void Bhv_StartReposition(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}
int32_t Offence_GetBackcourtSpot(COURT_ACTOR* player, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    if (out != nullptr) *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return STANDIN_ANSWER(int32_t);
}
