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











void Bhv_SetLineUpMode(int32_t on)
{
    STANDIN_RECORD(on);
}











void Game_RunStateStep(int32_t step)
{
    STANDIN_RECORD(step);
}




void Bhv_StartTeamIdle(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}
int32_t Offence_GetBackcourtSpot(COURT_ACTOR* player, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    if (out != nullptr) *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return STANDIN_ANSWER(int32_t);
}
