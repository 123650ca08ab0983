/*
 * Records the actor whose state move would be updated, leaving the actor unchanged.
 */
#include "common/code/standins/movesreact.h"

#include "common/code/standins/standin.h"

void Mvs_UpdateStateMove(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
