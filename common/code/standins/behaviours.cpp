#include "common/code/standins/behaviours.h"

#include <cstdint>

#include "common/code/standins/standin.h"

void Bhv_PushWarmup(COURT_ACTOR* actor, int32_t role, int32_t argument)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), role, argument);
}

void Bhv_ResetInjuryStoppage() { STANDIN_RECORD(); }

void Bhv_OnReboundPredicted(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }

void Bhv_OnGameOver() { STANDIN_RECORD(); }
void FreeThrow_SetUp() { STANDIN_RECORD(); }
int32_t Bhv_IsLaneCountLenient(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t Bhv_KeepsInBounds(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
void Bhv_SetMoveDoneFlag(BHV_STACK* behaviours, int32_t value) { STANDIN_RECORD(reinterpret_cast<intptr_t>(behaviours), value); }

int32_t Bhv_TryAmbientGesture(COURT_ACTOR* actor, const VECTOR4* point)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(point));
    return STANDIN_ANSWER(int32_t);
}

int32_t Intro_HasState(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void Intro_CapSpeed(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
