/*
 * Records stat overlay subjects and replay ends, and answers the sub-state query without recording
 * it.
 */
#include "common/code/standins/cameradirector.h"

#include "common/code/standins/standin.h"

void StatOverlay_SetSubjects(int32_t type, TEAM_RECORD* team, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer,
                             int32_t a, int32_t b, int32_t c)
{
    STANDIN_RECORD(type, reinterpret_cast<intptr_t>(team), reinterpret_cast<intptr_t>(player),
                   reinterpret_cast<intptr_t>(secondPlayer));
    // The values follow under their own name: a, b, c of 5, 6, 7 make a second record (5, 6, 7).
    StandIn_Record("StatOverlay_SetSubjects#values", a, b, c);
}





int32_t GameMode_GetSpecialSubState() { return STANDIN_ANSWER(int32_t); }









void Gameplay_OnReplayEnded() { STANDIN_RECORD(); }
