#include "common/code/standins/gamemodeshooks.h"

#include "common/code/standins/standin.h"

void PlayCall_InitCourtSpots() { STANDIN_RECORD(); }

void SpecialMode_AdjustActorCounts(int32_t* counts) { STANDIN_RECORD(reinterpret_cast<intptr_t>(counts)); }

int32_t SpecialMode_CreateSpectators(int32_t count, int32_t firstId)
{
    STANDIN_RECORD(count, firstId);
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_SetupActorSlots(int32_t count, int32_t firstId)
{
    STANDIN_RECORD(count, firstId);
    return STANDIN_ANSWER(int32_t);
}

void SpecialMode_Init() { STANDIN_RECORD(); }

void SpecialMode_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void SpecialMode_UpdateBreak() { STANDIN_RECORD(); }

void SpecialMode_Shutdown() { STANDIN_RECORD(); }

void SpecialMode_ZeroAnnouncerScales() { STANDIN_RECORD(); }

void SpecialMode_ZeroSpectatorScales() { STANDIN_RECORD(); }

int32_t SpecialMode_AllowsAction(int32_t action)
{
    STANDIN_RECORD(action);
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_MayControllerAct(int32_t controller)
{
    STANDIN_RECORD(controller);
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t SpecialMode_IsTimeoutOver()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_MayEndTimeout()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_IsPresentationIdle()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_PlaceActor(COURT_ACTOR* actor, VECTOR4* position, int32_t* angle)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(position), reinterpret_cast<intptr_t>(angle));
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_PlaceKind10(COURT_ACTOR* actor, VECTOR4* position, int32_t* angle)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(position), reinterpret_cast<intptr_t>(angle));
    return STANDIN_ANSWER(int32_t);
}

void GameRequest_Post(int32_t request, int32_t argument) { STANDIN_RECORD(request, argument); }

void AnimSound_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
