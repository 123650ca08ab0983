#include "common/code/standins/arenaservices.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

void Cloth_SubmitJob(void* cloth, const VECTOR4* down, float weight, int32_t reset, float step, int32_t visible)
{
    (void)down;
    (void)weight;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(cloth), reset, StandIn_FloatWord(step), visible);
}

void Cloth_SetCollider(void* cloth, int32_t collider, float sizeA, float sizeB)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(cloth), collider, StandIn_FloatWord(sizeA), StandIn_FloatWord(sizeB));
}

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
