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

void* FigureGroup_Create(MODEL_INSTANCE* scene, uint32_t markerName, const SIDELINE_FIGURE_DEF* definitions)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(scene), static_cast<intptr_t>(markerName), reinterpret_cast<intptr_t>(definitions));
    return STANDIN_ANSWER(void*);
}

void FigureGroup_BindTexture(void* group, const char* item, uint32_t node, TEXTURE_RECORD* texture, uint32_t sampler)
{
    (void)item;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(group), static_cast<intptr_t>(node), reinterpret_cast<intptr_t>(texture),
                   static_cast<intptr_t>(sampler));
}

void FigureGroup_Update(void* group, float dt, float intensity)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(group), StandIn_FloatWord(dt), StandIn_FloatWord(intensity));
}

int32_t FigureGroup_GetCount(void* group)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(group));
    return STANDIN_ANSWER(int32_t);
}

float FigureGroup_GetTime(void* group, int32_t index)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(group), index);
    return STANDIN_ANSWER(float);
}

void FigureGroup_Draw(void* group, const float* times, int32_t count)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(group), times != nullptr && count > 0 ? StandIn_FloatWord(times[0]) : -1, count);
}

void FigureGroup_Destroy(void* group) { STANDIN_RECORD(reinterpret_cast<intptr_t>(group)); }

void ModelActorOldschool_PlayAnimation(MODEL_ACTOR_OLDSCHOOL* actor, const void* animation)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(animation));
}
