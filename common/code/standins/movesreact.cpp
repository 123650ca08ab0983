#include "common/code/standins/movesreact.h"

#include "common/code/standins/standin.h"

int32_t Ball_IsShotInFlight()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Mvs_UpdateStateMove(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
