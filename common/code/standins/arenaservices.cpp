#include "common/code/standins/arenaservices.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

int32_t InGameMenu_IsCourtViewActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ShadowQueue_Add(void* nodeData, const MATRIX4* matrix)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(nodeData), reinterpret_cast<intptr_t>(matrix));
}

int32_t GameSettings_IsReboundTargetOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t InstantReplay_IsInViewDraw()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t ActionReplay_IsInSceneDraw()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ShadowRenderer_Start(float strength) { STANDIN_RECORD(StandIn_FloatWord(strength)); }

void ShadowRenderer_DrawProjected(const VECTOR4* direction)
{
    STANDIN_RECORD(direction != nullptr ? StandIn_FloatWord(direction->x) : 0, direction != nullptr ? StandIn_FloatWord(direction->y) : 0,
                   direction != nullptr ? StandIn_FloatWord(direction->z) : 0);
}

void ShadowRenderer_ClearLists() { STANDIN_RECORD(); }

void ModelActorOldschool_PlayAnimation(MODEL_ACTOR_OLDSCHOOL* actor, const void* animation)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(animation));
}
