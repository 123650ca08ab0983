/*
 * Answers the computer offence's questions about the motion offence from set values, and records
 * the player each question concerns.
 */
#include "common/code/standins/offencesets.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

float Motion_GetActionDelay(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // The answer is an integer word, so StandIn_WordFloat turns it into the float result.
    return StandIn_WordFloat(StandIn_Answer(__func__));
}
int32_t Motion_TryAction(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // The answer under this separate key is the address of a VECTOR4, which must still be alive at
    // the call. With 0 the function returns 0 and leaves out untouched; a null out still gives 1
    // when a spot is set.
    const intptr_t spot = StandIn_Answer("Motion_GetPlayerSpot.spot");
    if (spot == 0) return 0;
    if (out != nullptr) *out = *reinterpret_cast<const VECTOR4*>(spot);
    return 1;
}

int32_t TeamAI_GetMotionLock(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
void Play_EndStep(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
int32_t Motion_GetModeWord()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
