/*
 * Records the moves' landing, follow-up and tip-flag reactions with the actor's address; no move
 * starts and no actor changes.
 */
#include "common/code/standins/movetokens.h"

#include "common/code/standins/standin.h"



































void Mvs_ChargeLanding(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }




void Mvs_TipLanding(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }







void Mvs_StartFollowUpMove(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }













// The value goes only into the record; nothing is stored on the actor.
void Mvs_SetTipFlag(COURT_ACTOR* actor, int32_t value) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), value); }
