#include "common/code/standins/moveceremony.h"

#include "common/code/standins/standin.h"

void Ref_StartSignalMove(COURT_ACTOR* referee, int32_t code, const VECTOR4*) { STANDIN_RECORD(reinterpret_cast<intptr_t>(referee), code); }

int32_t Injury_PlanScene(COURT_ACTOR* injured)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(injured));
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* Injury_GetSceneActor(int32_t i, VECTOR4*, int32_t*)
{
    STANDIN_RECORD(i);
    return nullptr;
}
